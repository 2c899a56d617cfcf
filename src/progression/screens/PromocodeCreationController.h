#pragma once

#include "handover/PromocodeCreationController.h"
#include "progression/PromoCodeItem.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class InputField;
class Text;
class Toggle;
}

// The promo-code creation panel. The item picker fills the two hand-over
// lists and shows the panel; the player names the code and creates it.
//
// The code is written only when its name passes PromocodeNames::forCreation
// and every picked item is still stored, unchanged, under its save key. The
// record is created only where no code of that name exists; only once it is
// there are the items removed (one save-file commit), the name put into the
// public pool when asked, and the creation counted. A taken name or a failed
// write shows a message and keeps the items.
class PromocodeCreationController : public engine::Component, public handover::PromocodeCreationController {
public:
    engine::Handle<engine::InputField> promocodeName;
    engine::Handle<engine::Toggle> isPromocodePublic;
    engine::ObjectHandle createButton;
    engine::Handle<engine::Button> backgroundCancel;
    engine::Handle<engine::Button> arrowCancel;
    engine::ObjectHandle craftPanel;
    engine::ObjectHandle inventoryPanel;
    // Where the panel tells why nothing was created.
    engine::Handle<engine::Text> message;
    std::string promocodeNameText;

    static void describe(engine::ComponentType::Builder<PromocodeCreationController>& type);

    // Remembers the text; the create button works exactly while it is not "".
    void PromocodeNameChanged(const std::string& text);
    // Clears the name input and hides the panel.
    void hidePanel();
    // Creates the code `name` from the items copied when the panel opened.
    void SavePromoCodeItem(const std::string& name);

    // True while a creation waits for the database.
    bool pending() const { return pending_; }

protected:
    void onEnable() override;

private:
    void setCreateEnabled(bool enabled);
    bool itemsStillStored() const;
    void created(const PromoCodeItem& record);
    void failed(const std::string& key);
    // Removes the given items from the save file in one commit.
    bool removeGivenItems() const;

    std::vector<ServerItem> picked_;
    std::vector<InventoryItem> deleting_;
    bool pending_ = false;
};
