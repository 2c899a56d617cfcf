#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "items/InventoryItem.h"
#include "items/ui/CardSprite.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}

// The card that shows one owned item wherever items are listed: bottom by
// rarity, picture, name, StatTrack and pattern marks, applied stickers and
// the count of a fragment stack, plus the item as XML text for tap handlers.
// The owner sets `item` (and `OnItemClickAction`) and calls initCard.
class SingleItemController : public engine::Component {
public:
    std::optional<InventoryItem> item;
    std::function<void(const InventoryItem&)> OnItemClickAction;
    engine::Handle<engine::Text> gunname;
    engine::Handle<engine::Text> fragmentCount;
    engine::Handle<engine::Text> itemJsonValue;
    engine::Handle<engine::Image> itemImage;
    engine::Handle<engine::Image> bottom;
    engine::Handle<engine::Button> mainButton;
    engine::ObjectHandle stickersContainer;
    // The sticker mark copied under stickersContainer once per applied sticker.
    engine::ObjectHandle stickerTemplate;
    engine::ObjectHandle patternIcon;
    engine::ObjectHandle stIcon;
    bool showFragmentCount = true;
    // Every sprite of the sheet "rarity", loaded once for all cards.
    static std::vector<std::shared_ptr<engine::Sprite>> rarity;

    static void describe(engine::ComponentType::Builder<SingleItemController>& type);

    // Draws the card and the fragment count of `item`; does nothing, keeping
    // the previous look, when `item` is not set.
    void initCard();
    // Calls OnItemClickAction with `item` when both are set.
    void OnButtonClicked();

    // The card bottom of `item` (first matching kind rule).
    static CardSprite bottomOf(const InventoryItem& item);
    // The bottom by rarity: "case_bottom" for a "nameless" catalog row and
    // the code "n", the sheet entry of "c" .. "a", none for another code.
    static CardSprite getButtomSpriteByRarity(const InventoryItem& item);
    // The picture of `item` (first matching kind rule).
    static CardSprite getItemSprite(const InventoryItem& item);
    // True for a fragment stack, which the card draws by its rarity word.
    static bool isFragmentStack(const InventoryItem& item);
    // The picture of an applied sticker, or nullptr when it has none.
    static std::shared_ptr<engine::Sprite> stickerPicture(const std::string& stickerKey);

protected:
    void onEnable() override;

private:
    static void loadRarity();
    void fillCard(const InventoryItem& shown);
    void showStickers(const InventoryItem& shown);
    void checkFragmentInfo(const InventoryItem& shown);
};
