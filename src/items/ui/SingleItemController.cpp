/*
 * Draws one inventory item as a card and reports clicks on it. The owner stores the item and calls
 * initCard, which hands a copy to fillCard and then to checkFragmentInfo. The static functions
 * only choose a CardSprite from the item; fillCard applies that choice to an image together with
 * the shared rarity sheet, which therefore has to be loaded first. Kinds are tested in the order
 * box, case, sticker pack, gun, so an item with several flags set is drawn by the first match.
 */
#include "items/ui/SingleItemController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/InventoryItemsController.h"
#include "items/PatternController.h"
#include "items/SmallSkinsController.h"
#include "items/StickersController.h"

std::vector<std::shared_ptr<engine::Sprite>> SingleItemController::rarity;

namespace {
const std::string& text(const InventoryItem::Text& value)
{
    return InventoryItem::text(value);
}
} // namespace

void SingleItemController::describe(engine::ComponentType::Builder<SingleItemController>& type)
{
    type.field("gunname", &SingleItemController::gunname)
        .field("fragmentCount", &SingleItemController::fragmentCount)
        .field("itemJsonValue", &SingleItemController::itemJsonValue)
        .field("itemImage", &SingleItemController::itemImage)
        .field("bottom", &SingleItemController::bottom)
        .field("mainButton", &SingleItemController::mainButton)
        .field("stickersContainer", &SingleItemController::stickersContainer)
        .field("stickerTemplate", &SingleItemController::stickerTemplate)
        .field("patternIcon", &SingleItemController::patternIcon)
        .field("stIcon", &SingleItemController::stIcon)
        .field("showFragmentCount", &SingleItemController::showFragmentCount);
    type.method("initCard", &SingleItemController::initCard);
    type.method("OnButtonClicked", &SingleItemController::OnButtonClicked);
}

void SingleItemController::loadRarity()
{
    // An empty list means "not loaded yet", so a sheet that yields no sprites is asked for again
    // at the next call.
    if (rarity.empty())
        rarity = engine::SpriteLibrary::loadSheet("rarity");
}

void SingleItemController::onEnable()
{
    loadRarity();
    if (engine::Button* button = mainButton.get()) {
        auto self = handleAs<SingleItemController>();
        // Enabling can happen more than once in a card's life; replacing the listener keeps one
        // click from calling OnButtonClicked several times.
        button->onClick.replaceListener([self] {
            if (SingleItemController* card = self.get())
                card->OnButtonClicked();
        });
    }
}

void SingleItemController::initCard()
{
    if (!item)
        return;
    // Repeated here because an owner may fill a card that has not been enabled yet.
    loadRarity();
    // Both drawing steps work on this copy, so they show the same item whatever happens to `item`
    // meanwhile.
    const InventoryItem shown = *item;
    fillCard(shown);
    checkFragmentInfo(shown);
}

void SingleItemController::OnButtonClicked()
{
    // Calling an empty std::function would throw, and an unset item cannot be dereferenced, hence
    // both tests.
    if (OnItemClickAction && item)
        OnItemClickAction(*item);
}

bool SingleItemController::isFragmentStack(const InventoryItem& item)
{
    return item.gun_name == "fragment";
}

CardSprite SingleItemController::bottomOf(const InventoryItem& item)
{
    if (item.isitbox)
        return CardSprite::sheet(0);
    // Fragment stacks may carry the case flag or the gun flag. Under either one they get the
    // bottom of their rarity, while an ordinary case gets the fixed one.
    if (item.isitcase)
        return isFragmentStack(item) ? getButtomSpriteByRarity(item) : CardSprite::resource("case_bottom");
    if (item.isitsitckerpack)
        return CardSprite::resource("case_bottom");
    if (item.isitgun)
        return getButtomSpriteByRarity(item);
    return CardSprite::none();
}

CardSprite SingleItemController::getButtomSpriteByRarity(const InventoryItem& item)
{
    // The catalog is asked first, so a "nameless" row wins over any rarity code. Without a catalog
    // the code alone decides.
    if (const InventoryItemsController* catalog = InventoryItemsController::Instance())
        if (catalog->getItemCollection(text(item.gun_name), text(item.skin_name)) == "nameless")
            return CardSprite::resource("case_bottom");
    const std::string& code = text(item.skinrarity);
    if (code == "n")
        return CardSprite::resource("case_bottom");
    return CardSprite::ofRarityCode(code);
}

CardSprite SingleItemController::getItemSprite(const InventoryItem& item)
{
    // Used by both the case and the gun branch: a stack whose skin_name is "rare" gives
    // "inventaryCases/rarefragment". Its collection plays no part in the path.
    const std::string fragmentPicture = "inventaryCases/" + text(item.skin_name) + "fragment";
    if (item.isitbox)
        return CardSprite::resource("inventaryCases/" + text(item.collection) + "box");
    if (item.isitcase)
        return CardSprite::resource(isFragmentStack(item) ? fragmentPicture
                                                          : "inventaryCases/" + text(item.collection) + "case");
    if (item.isitsitckerpack)
        return CardSprite::resource("inventaryCases/" + text(item.collection) + "stickerpack");
    if (item.isitgun)
        return CardSprite::resource(isFragmentStack(item)
                                        ? fragmentPicture
                                        : SmallSkinsController::getSkin(text(item.gun_name), text(item.skin_name)));
    return CardSprite::none();
}

void SingleItemController::fillCard(const InventoryItem& shown)
{
    if (engine::Image* image = bottom.get())
        bottomOf(shown).apply(*image, rarity);
    if (engine::Image* image = itemImage.get())
        getItemSprite(shown).apply(*image, rarity);
    if (engine::Text* name = gunname.get())
        name->text = SmallSkinsController::formateFullName(shown);
    if (engine::Text* json = itemJsonValue.get())
        json->text = shown.SerializeToString(shown);
    // Cards can be filled again with another item, so each mark is switched both on and off here
    // instead of only on.
    if (engine::GameObject* mark = stIcon.get())
        mark->setActive(shown.st);
    if (engine::GameObject* mark = patternIcon.get()) {
        PatternController* patterns = PatternController::Instance();
        // Without a PatternController the mark is hidden.
        mark->setActive(patterns && patterns->isSkinPatterned(text(shown.gun_name), text(shown.skin_name)));
    }
    if (stickersContainer)
        showStickers(shown);
}

void SingleItemController::showStickers(const InventoryItem& shown)
{
    engine::GameObject& container = *stickersContainer;
    auto& world = engine::Engine::current().world();
    // Old marks go before the kind is checked, so a card refilled with an item that takes no
    // stickers does not keep those of the previous one.
    for (engine::GameObject* child : container.children())
        world.destroy(*child);
    if (!shown.isitgun || !StickersController::checkIfCanApplySticker(text(shown.gun_name)))
        return;
    engine::GameObject* mark = stickerTemplate.get();
    if (!mark) {
        engine::Log::warning("SingleItemController: the sticker mark of " + gameObject().path() + " is missing");
        return;
    }
    // Empty keys produce no mark and no gap: the keys "a", "" and "b" give two copies, in that
    // order.
    for (const std::string& key : shown.getItemStickers()) {
        if (key.empty())
            continue;
        engine::GameObject* copy = engine::GameObject::instantiate(*mark, &container);
        if (!copy)
            continue;
        // The picture may be nullptr when the sticker's file is not found or not readable; the
        // mark is still added, with no sprite.
        if (auto* image = copy->getComponent<engine::Image>())
            image->setSprite(stickerPicture(key));
        // Makes the copy visible even if the template itself is kept inactive.
        copy->setActive(true);
    }
}

std::shared_ptr<engine::Sprite> SingleItemController::stickerPicture(const std::string& stickerKey)
{
    // Two steps can fail, finding the file and decoding it, and both end in nullptr. The sprite is
    // created anew on each call; nothing is cached here.
    if (auto file = StickersController::getStickerSprite(stickerKey))
        if (auto texture = engine::Texture::loadPng(*file))
            return std::make_shared<engine::Sprite>(texture);
    return nullptr;
}

void SingleItemController::checkFragmentInfo(const InventoryItem& shown)
{
    engine::Text* count = fragmentCount.get();
    if (!count)
        return;
    // The count needs both the card's own setting and a fragment stack; for other items the label
    // is hidden and its old text stays.
    bool visible = showFragmentCount && isFragmentStack(shown);
    count->gameObject().setActive(visible);
    // For a fragment stack skin_index holds the number of pieces, so 7 is shown as "7/10".
    if (visible)
        count->text = std::to_string(shown.skin_index) + "/10";
}
