/*
 * Fills the inspection screen once, at start, from the hand-over statics, and leads back out of it
 * on the button. The collection is looked up in the item catalog early, because the collection
 * line, the logos, the "nameless" rarity and the model spawner all depend on it. Labels, images
 * and objects that are not set are skipped one by one, so the rest is still filled in. onDestroy
 * clears the statics, so backtoNeeded reads them before it asks for another scene.
 */
#include "inspection/screens/Review.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "handover/GridList.h"
#include "items/InventoryItemsController.h"
#include "items/PatternController.h"
#include "items/StickersController.h"
#include "items/TextCase.h"
#include "items/ui/SystemSounds.h"

namespace {

// One rarity: the item's code, the word shown for it and the glow colour in 0 to 255 channels.
struct RarityLook {
    const char* code;
    const char* text;
    int red, green, blue;
};

constexpr std::array<RarityLook, 6> kRarities{{
    {"c", " Common", 69, 80, 86},
    {"unc", " Uncommon", 16, 69, 101},
    {"r", " Rare", 15, 42, 95},
    {"e", " Epic", 69, 14, 108},
    {"l", " Legendary", 97, 21, 83},
    {"a", " Arcane", 104, 23, 29},
}};

// Divides each channel by 255, as engine::Color takes fractions: an alpha of 60 becomes about
// 0.235.
engine::Color bytes(int red, int green, int blue, int alpha)
{
    return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
}

// Gives null both for no file and for a picture that does not load, so callers can pass the result
// straight to setSprite.
std::shared_ptr<engine::Sprite> spriteOfFile(const std::optional<std::filesystem::path>& file)
{
    if (!file)
        return nullptr;
    std::shared_ptr<engine::Texture> texture = engine::Texture::loadPng(*file);
    return texture ? std::make_shared<engine::Sprite>(texture) : nullptr;
}

} // namespace

void Review::describe(engine::ComponentType::Builder<Review>& type)
{
    type.field("shiner", &Review::shiner)
        .field("mainColLogo", &Review::mainColLogo)
        .field("secondColLogo", &Review::secondColLogo)
        .field("gunname", &Review::gunname)
        .field("collection", &Review::collection)
        .field("st", &Review::st)
        .field("rarity", &Review::rarity)
        .field("back", &Review::back)
        .field("stickersContainer", &Review::stickersContainer)
        .field("stickerTemplate", &Review::stickerTemplate)
        .field("smoke", &Review::smoke)
        .field("patternIcon", &Review::patternIcon)
        .field("patternText", &Review::patternText);
    type.method("backtoNeeded", &Review::backtoNeeded);
    type.method("checkRarity", &Review::checkRarity);
    type.method("checkCollection", &Review::checkCollection);
}

void Review::start()
{
    // Nothing below can run without the item. The return matters, because the code after loadScene
    // would otherwise go on to dereference weaponItem.
    if (!weaponItem) {
        engine::Log::error("Gunreview: opened without a weapon to show; going back to the main menu");
        engine::SceneManager::loadScene("SampleScene");
        return;
    }
    if (engine::GameObject* object = smoke.get())
        object->setActive(false);
    const InventoryItemsController* catalog = InventoryItemsController::Instance();
    // Without a catalog the collection is an empty string, not an error, and the screen is still
    // filled in.
    collectionSTR = catalog ? catalog->getItemCollection(weaponItem->gunkey, weaponItem->skinkey) : std::string();
    if (engine::Text* label = st.get())
        label->gameObject().setActive(weaponItem->st);
    if (engine::Text* label = gunname.get())
        label->text = weaponItem->gunkey + " \"" + weaponItem->engname + "\"";
    // Has to follow the name's assignment, since the width is measured from the label's current
    // text.
    setPerfectWigth();
    // Written back into the hand-over static because Spawn3Dmodel, which is registered to start
    // after this component, picks the glove model by it.
    weaponItem->collection = collectionSTR;
    if (engine::Text* label = collection.get())
        label->text = TextCase::title(collectionSTR + " collection");
    checkRarity();
    checkCollection();
    // When the inspection is opened for changing stickers, the list of the owned item's stickers
    // is left alone.
    if (!isOpenedForChangingStickers)
        showStickers(itemForStickers);
    if (engine::Button* button = back.get()) {
        // The listener holds a handle and not `this`, so a click that comes after the component is
        // gone does nothing.
        engine::Handle<Review> self(this);
        button->onClick.addListener([self] {
            if (Review* review = self.get())
                review->backtoNeeded();
        });
    }
    patternController();
}

void Review::onDestroy()
{
    stickerItem.reset();
    weaponItem.reset();
    itemForStickers.reset();
    isOpenedForChangingStickers = false;
    openfromcase = false;
    openedFromInspectButton = false;
}

void Review::setPerfectWigth()
{
    engine::Text* label = gunname.get();
    if (!label)
        return;
    if (auto* rect = label->gameObject().getComponent<engine::RectTransform>())
        rect->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, label->preferredWidth());
}

// Reads collectionSTR, so start must have set it. The "nameless" collection wins over the item's
// own rarity code and uses a faint glow (alpha 60 of 255), where the table's colours are opaque. A
// code that is not in the table leaves the glow and the label as they were.
void Review::checkRarity()
{
    if (!weaponItem)
        return;
    engine::Image* glow = shiner.get();
    engine::Text* label = rarity.get();
    if (collectionSTR == "nameless") {
        if (glow)
            glow->color = bytes(227, 177, 40, 60);
        if (label)
            label->text = " Nameless";
        return;
    }
    for (const RarityLook& look : kRarities) {
        if (weaponItem->rarity != look.code)
            continue;
        if (glow)
            glow->color = bytes(look.red, look.green, look.blue, 255);
        if (label)
            label->text = look.text;
        return;
    }
}

// The logo's name is the collection plus "_logo", so "prey" gives "prey_logo". If there is no such
// sprite, both images get null, which replaces whatever picture the scene had there.
void Review::checkCollection()
{
    const std::string name = collectionSTR + "_logo";
    const std::shared_ptr<engine::Sprite> logo =
        engine::SpriteLibrary::exists(name) ? engine::SpriteLibrary::loadSprite(name) : nullptr;
    for (const engine::Handle<engine::Image>& image : {mainColLogo, secondColLogo})
        if (engine::Image* target = image.get())
            target->setSprite(logo);
}

// Rebuilds the icons from the item's slots. The old icons go before the gun check, so an item that
// cannot carry stickers ends with an emptied container, while a call without an item changes
// nothing.
void Review::showStickers(const std::optional<InventoryItem>& item)
{
    engine::GameObject* container = stickersContainer.get();
    if (!item || !container)
        return;
    for (std::size_t i = 0; i < container->childCount(); ++i)
        engine::Object::destroy(container->child(i));
    if (!item->isitgun || !StickersController::checkIfCanApplySticker(InventoryItem::text(item->gun_name)))
        return;
    engine::GameObject* icon = stickerTemplate.get();
    if (!icon) {
        engine::Log::error("Review: no sticker icon template; the stickers are not listed");
        return;
    }
    // Empty slots get no icon, so the icons close up: stickers in slots 0 and 3 appear as two
    // neighbours.
    for (const std::string& slot : item->getItemStickers()) {
        if (slot.empty())
            continue;
        engine::GameObject* copy = engine::GameObject::instantiate(*icon, container);
        if (auto* image = copy->getComponentInChildren<engine::Image>(true))
            image->setSprite(spriteOfFile(StickersController::getStickerSprite(slot)));
        copy->setActive(true);
    }
}

// The icon is switched on or off for each weapon, but the text is only written for a patterned
// skin and otherwise keeps its old value.
void Review::patternController()
{
    if (!weaponItem)
        return;
    PatternController* patterns = PatternController::Instance();
    const bool patterned = patterns && patterns->isSkinPatterned(weaponItem->gunkey, weaponItem->skinkey);
    if (engine::GameObject* icon = patternIcon.get())
        icon->setActive(patterned);
    if (patterned)
        if (engine::Text* label = patternText.get())
            label->text = "Pattern: " + PatternController::getFormatedPattern(weaponItem->skinIndex);
}

// Chooses the way back from the hand-over flags. Opening for a sticker change overrides the other
// two flags and goes to "SampleScene", which is also the way out when no flag is set.
void Review::backtoNeeded()
{
    SystemSounds::play("menuClick");
    if (!isOpenedForChangingStickers && openfromcase) {
        // Set before the scene load, while weaponItem still tells whether a sticker was inspected.
        handover::GridList::isItStickerpack = weaponItem && weaponItem->gunkey == "sticker";
        engine::SceneManager::loadScene("Roulete");
    } else if (!isOpenedForChangingStickers && openedFromInspectButton) {
        // Here the inspection lies over the scene that opened it, so unloading it is enough and
        // nothing is loaded anew.
        engine::SceneManager::unloadSceneAsync("Gunreview");
    } else {
        engine::SceneManager::loadScene("SampleScene");
    }
}
