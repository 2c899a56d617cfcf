#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <functional>
#include <optional>

class CraftData;
class InventoryItem;
class SingleItemController;

// A slot of an item picker row: one item card that a tap puts into or takes
// out of the picker's selection (CraftController::selectedItems), with an
// overlay and an arrow shown while its item is picked.
class CrawfRowCelller : public engine::Component {
public:
    engine::Handle<SingleItemController> singleItem;
    engine::ObjectHandle selectedBlacker;
    engine::ObjectHandle arrow;
    int DataIndex = 0;
    // Never called.
    std::function<void(bool)> selected;

    static void describe(engine::ComponentType::Builder<CrawfRowCelller>& type);

    // Shows the card for `data`, or hides it for none; a shown card taps into
    // OnButtonClicked and is marked when some pick shares its item's `time`.
    void SetData(int dataIndex, const CraftData* data, const std::function<void(bool)>& selected);
    // The card's tap: the item is read back from the card's hidden text; a
    // pick with the same time and truetime is dropped, otherwise the item is
    // added up to the mode's limit. Plays the click sound.
    void OnButtonClicked(const InventoryItem& clickedItem);
    // Appends `temp` to the selection unless `limit` items are picked already.
    void addItemToList(const InventoryItem& temp, int limit);
    // Marks the card when some picked item has the same `time` as `item`.
    void checkIfWasSelected(const InventoryItem& item);
    // Shows or hides the overlay and the arrow together.
    void changeSelectionVisability(bool visible);
    // The click sound "menuClick", while the preference "sound" is 0.
    void playSound();

protected:
    // Closes the inventory grid's open action menu, if any.
    void onDisable() override;

private:
    std::optional<InventoryItem> itemOfCard() const;
};
