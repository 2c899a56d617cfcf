/*
 * Drives one card of the price game through three states: price hidden, picked, and revealed.
 * Enabling the card resets its look and fills it from gunItemSolid, so the row has to be set
 * before that. The pick is kept in static strings shared by the cards, which lets one card block
 * the others and lets each tell whether it was chosen. Cards talk to
 * ExpensiveSkinsGeneratorController through its static flags: the pick raises
 * shouldStartAnimation, and AnimatePrice reports that the replay button may show and whether the
 * round was lost.
 */
#include "progression/screens/SingleExpItemController.h"

#include "progression/Statistics.h"
#include "progression/screens/ExpensiveSkinsGeneratorController.h"

#include "items/SmallSkinsController.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>

namespace {

void setActive(const engine::ObjectHandle& target, bool active)
{
    if (engine::GameObject* object = target.get())
        object->setActive(active);
}

void setColor(engine::Image* image, const engine::Color& color)
{
    if (image)
        image->color = color;
}

// Tints the marker's own image and the texts of its direct children; deeper descendants keep their
// colour.
void colourMarker(const engine::ObjectHandle& marker, const engine::Color& color)
{
    engine::GameObject* object = marker.get();
    if (!object)
        return;
    setColor(object->getComponent<engine::Image>(), color);
    for (engine::GameObject* child : object->children())
        if (auto* text = child->getComponent<engine::Text>())
            text->color = color;
}

} // namespace

void SingleExpItemController::describe(engine::ComponentType::Builder<SingleExpItemController>& type)
{
    type.field("collectionName", &SingleExpItemController::collectionName);
    type.field("gun_name", &SingleExpItemController::gun_name);
    type.field("price", &SingleExpItemController::price);
    type.field("collectionIcon", &SingleExpItemController::collectionIcon);
    type.field("gun_image", &SingleExpItemController::gun_image);
    type.field("rarityImage", &SingleExpItemController::rarityImage);
    type.field("background", &SingleExpItemController::background);
    type.field("select", &SingleExpItemController::select);
    type.field("min", &SingleExpItemController::min);
    type.field("max", &SingleExpItemController::max);
    type.field("selected", &SingleExpItemController::selected);
}

// Both keys must match, so a card with the same gun in another skin does not count as picked.
bool SingleExpItemController::picked() const
{
    return gunItemSolid.Key == selectedGunKey && gunItemSolid.SkinName == selectedSkinKey;
}

void SingleExpItemController::onEnable()
{
    const InventoryItemSolid& row = gunItemSolid;
    // formateFullName below takes an InventoryItem, so the catalog row is first copied into one,
    // with the fields the row does not supply left at zero, false or empty.
    gunItem = InventoryItem(true, false, false, false, false, row.Collection, 0, row.Rarity, row.Key, row.SkinName, 0,
                            0, false, 0, std::string(), std::string(), std::string(), std::string());
    setActive(min, false);
    setActive(max, false);
    setActive(selected, false);
    if (engine::Button* button = select.get())
        button->gameObject().setActive(true);
    setColor(background.get(), engine::Color{0, 0, 0, 100 / 255.0f});
    if (engine::Text* text = price.get())
        text->gameObject().setActive(false);
    // A card without a row stops here: it has been reset, but its texts and images are not filled
    // and its pick button is not wired.
    if (row.Key.empty())
        return;
    if (engine::Text* text = collectionName.get())
        text->text = SmallSkinsController::makeStringToTitleCase(row.Collection) + " Collection";
    if (engine::Image* icon = collectionIcon.get())
        icon->setSprite(engine::SpriteLibrary::loadSprite(row.Collection + "_logo"));
    if (engine::Image* image = gun_image.get())
        image->setSprite(engine::SpriteLibrary::loadSprite(SmallSkinsController::getSkin(row.Key, row.SkinName)));
    if (engine::Text* text = gun_name.get())
        text->text = SmallSkinsController::formateFullName(gunItem);
    // The position of a code is also the index of its sprite in the "rarity" sheet: "r" is at 2
    // and takes sheet[2]. An unknown code or a short sheet leaves the sprite unchanged.
    static const std::array<const char*, 6> codes{"c", "unc", "r", "e", "l", "a"};
    if (engine::Image* rarity = rarityImage.get())
        for (size_t i = 0; i < codes.size(); ++i)
            if (row.Rarity == codes[i]) {
                auto sheet = engine::SpriteLibrary::loadSheet("rarity");
                if (i < sheet.size())
                    rarity->setSprite(sheet[i]);
            }
    if (engine::Button* button = select.get()) {
        // The card can be enabled many times; replacing the listener keeps one tap from running
        // the pick more than once.
        button->onClick.replaceListener(*this, [this] { selectButtonClicked(); });
    }
}

void SingleExpItemController::selectButtonClicked()
{
    // Allows one pick per round: a non-empty selectedGunKey or a reveal already requested makes
    // further taps do nothing.
    if (ExpensiveSkinsGeneratorController::shouldStartAnimation || !selectedGunKey.empty())
        return;
    selectedGunKey = gunItemSolid.Key;
    selectedSkinKey = gunItemSolid.SkinName;
    if (engine::Button* button = select.get())
        button->gameObject().setActive(false);
    setColor(background.get(), engine::Color{0, 0, 0, 200 / 255.0f});
    // Raised after the keys are stored, since the reveal relies on picked() to find the chosen
    // card.
    ExpensiveSkinsGeneratorController::shouldStartAnimation = true;
}

// Later colour steps override earlier ones, so their order matters. An unpicked cheapest card ends
// with a blue marker and background; if it was picked, both turn red and isWIn becomes false. A
// picked most expensive card keeps its green marker and background.
void SingleExpItemController::AnimatePrice()
{
    if (engine::Button* button = select.get())
        button->gameObject().setActive(false);
    colourMarker(min, blue);
    if (engine::Text* text = price.get()) {
        text->gameObject().setActive(true);
        text->text = Statistics::shortNumber(gunItemSolid.Price) + " G";
    }
    ExpensiveSkinsGeneratorController::canShowPlayAgainButton = true;
    setActive(min, isMinPrice);
    setActive(max, isMaxPrice);
    setActive(selected, picked());
    if (picked())
        colourMarker(selected, green);
    // The maximum is tested first, so a card that is both cheapest and most expensive, as when
    // prices are equal, turns green and is not a loss when picked.
    if (isMaxPrice)
        setColor(background.get(), engine::Color{0, 95 / 255.0f, 0, 200 / 255.0f});
    else if (isMinPrice)
        setColor(background.get(), engine::Color{0, 0, 95 / 255.0f, 200 / 255.0f});
    if (picked() && !isMaxPrice) {
        setColor(background.get(), engine::Color{95 / 255.0f, 0, 0, 200 / 255.0f});
        ExpensiveSkinsGeneratorController::isWIn = false;
        colourMarker(selected, red);
        if (isMinPrice)
            colourMarker(min, red);
    }
}
