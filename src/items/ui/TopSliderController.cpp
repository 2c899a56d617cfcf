/*
 * Shows a banner for an item that was sold, acquired or received. Whoever sets `item` also sets
 * the price and one of the three flags; update notices the item and calls showPanel, which ends by
 * clearing it, so each request is shown once. showPanel writes the container texts first, lets the
 * gun or fragment branch overwrite them, then adds the verb and fits the widths. The banner's
 * animator gets "HideSlider" at once and "ShowSlider" from the delayed hidePanel.
 */
#include "items/ui/TopSliderController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/Rarity.h"
#include "items/SellItem.h"
#include "items/SmallSkinsController.h"
#include "items/ui/StringExtensions.h"

#include <charconv>

bool TopSliderController::canPlay = true;

namespace {
constexpr const char* kGold = "#F2BE85";
constexpr const char* kCoins = "#C0DAF5";
constexpr const char* kContainer = "#F1B553";

// "0.00" in the invariant culture, whatever the process locale.
std::string amount(float value)
{
    // Large enough for any finite float: the greatest has 39 digits before the point, which with
    // sign, point and two decimals makes 43 characters.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

void setText(engine::Text* label, const std::string& value)
{
    if (label)
        label->text = value;
}
} // namespace

void TopSliderController::describe(engine::ComponentType::Builder<TopSliderController>& type)
{
    type.field("panel", &TopSliderController::panel)
        .field("st", &TopSliderController::st)
        .field("gunimage", &TopSliderController::gunimage)
        .field("itemIMG", &TopSliderController::itemIMG)
        .field("itemSHADDOW", &TopSliderController::itemSHADDOW)
        .field("close", &TopSliderController::close)
        .field("itemNAME", &TopSliderController::itemNAME)
        .field("price", &TopSliderController::price)
        .field("priceTitle", &TopSliderController::priceTitle);
    type.method("hidePanel", &TopSliderController::hidePanel);
}

std::string TopSliderController::rarityColour(const std::string& code)
{
    const Rarity::Info* info = Rarity::byCode(code);
    // An unknown code gives an empty string, which changeTextColor takes as "leave the name
    // uncoloured".
    return info ? std::string(info->colour) : std::string();
}

void TopSliderController::start()
{
    switch (engine::Preferences::instance().getInt("language", 0)) {
    case 0:
        sold = "Sold", buyed = "Acquired", received = "Received";
        break;
    case 1:
        sold = "Продан", buyed = "Приобретен", received = "Получен";
        break;
    case 2:
        sold = "Проданий", buyed = "Придбаний", received = "Отриманий";
        break;
    // Any other language number leaves the three words as they were.
    default:
        break;
    }
}

void TopSliderController::update()
{
    // A set `item` is the request itself. The test also protects showPanel, which dereferences it
    // without checking.
    if (item)
        showPanel(false);
}

void TopSliderController::playPanelState(const std::string& state)
{
    if (engine::GameObject* banner = panel.get())
        if (auto* animator = banner->getComponent<engine::Animator>())
            animator->Play(state);
}

void TopSliderController::setPicture(const std::string& path)
{
    if (engine::GameObject* picture = gunimage.get())
        if (auto* image = picture->getComponent<engine::Image>())
            image->setSprite(engine::SpriteLibrary::loadSprite(path));
}

void TopSliderController::showPanel(bool)
{
    // A copy, because clearNeededParams resets `item` at the end.
    const InventoryItem shown = *item;
    const std::string collection = InventoryItem::text(shown.collection);
    const std::string title = SmallSkinsController::makeStringToTitleCase(collection);
    engine::Text* name = itemNAME.get();
    engine::Text* priceText = price.get();

    playPanelState("HideSlider");
    // The method is given by name, so this text has to match the one registered in describe.
    invoke("hidePanel", 0.1f);
    if (engine::GameObject* picture = gunimage.get())
        picture->setActive(true);
    // Hidden for every item first; only the gun branch turns it on again, so a mark from the
    // previous item cannot stay.
    if (engine::GameObject* mark = st.get())
        mark->setActive(false);

    // Shared by the branches priced in gold: a casePrice of 12.5 reads "12.50 G" inside the colour
    // tag.
    const std::string goldPrice = StringExtensions::AddColorHex(amount(casePrice) + " G", kGold);
    if (shown.isitbox) {
        setText(name, quoted(title) + " Box");
        setPicture("inventaryCases/" + collection + "box");
        setText(priceText, StringExtensions::AddColorHex(amount(casePrice) + " C", kCoins));
    } else if (shown.isitsitckerpack) {
        setText(name, StringExtensions::AddColorHex(quoted(title) + " Stickerpack", kContainer));
        setPicture("inventaryCases/" + collection + "stickerpack");
        setText(priceText, goldPrice);
    } else if (shown.isitcase) {
        setText(name, StringExtensions::AddColorHex(quoted(title) + " Case", kContainer));
        setPicture("inventaryCases/" + collection + "case");
        setText(priceText, goldPrice);
    }
    // Comes after the container branches on purpose of order: a box of the collection "gift" has
    // just been given a coin price, which this replaces with gold.
    if (collection == "gift")
        setText(priceText, goldPrice);

    // A separate test, not part of the chain above, so the gun's name, picture and price win if a
    // container flag is set as well.
    if (shown.isitgun) {
        setText(name, SmallSkinsController::formateFullName(shown));
        changeTextColor(InventoryItem::text(shown.skinrarity));
        setPicture(SmallSkinsController::getSkin(InventoryItem::text(shown.gun_name),
                                                 InventoryItem::text(shown.skin_name)));
        // A sold item shows 80 percent of its value with stickers: 50 becomes "40.00 G".
        float paid = SellItem::getPriceOfItemWithStickers(shown) * (issold ? 0.8f : 1.0f);
        // A market price replaces the computed one, the sale factor included. It is put back to
        // kNoMarketPrice after use so that the next gun is priced normally.
        if (boughtInMarketPrice != kNoMarketPrice) {
            paid = boughtInMarketPrice;
            boughtInMarketPrice = kNoMarketPrice;
        }
        setText(priceText, StringExtensions::AddColorHex(amount(paid) + " G", kGold));
        if (engine::GameObject* mark = st.get())
            mark->setActive(shown.st);
    } else if (collection == "brimhold 2") {
        std::string word = InventoryItem::text(shown.skin_name);
        // Capitalises plain ASCII letters only, without the locale: "rare" becomes "Rare
        // Fragment".
        if (!word.empty() && word[0] >= 'a' && word[0] <= 'z')
            word[0] = static_cast<char>(word[0] - 'a' + 'A');
        setText(name, word + " Fragment");
        changeTextColor(InventoryItem::text(shown.skinrarity));
        setPicture("inventaryCases/" + InventoryItem::text(shown.skin_name) + "fragment");
    }

    // The first set flag wins, in the order sold, acquired, received. As the last choice is a
    // temporary, the expression yields a new string, which the reference keeps alive to the end of
    // the function.
    const std::string& word = issold ? sold : isbuyed ? buyed : isreceived ? received : std::string();
    if (priceText && (issold || isbuyed || isreceived))
        priceText->text += " " + word;

    // Widths are measured from the current text, so this has to follow the last change to the
    // labels.
    AdjustWidth(priceText);
    AdjustWidth(name);
    AdjustWidth(priceTitle.get());
    // Both resets come last because the price and the flags are read above; a price left over
    // would appear with the next container.
    casePrice = 0.0f;
    clearNeededParams();
}

void TopSliderController::hidePanel()
{
    playPanelState("ShowSlider");
}

void TopSliderController::changeTextColor(const std::string& rarity)
{
    engine::Text* name = itemNAME.get();
    const std::string colour = rarityColour(rarity);
    // Wraps the text already in the label, so the name must be written first; a second call would
    // nest another tag around it.
    if (name && !colour.empty())
        name->text = StringExtensions::AddColorHex(name->text, colour);
}

void TopSliderController::AdjustWidth(engine::Text* text)
{
    if (!text)
        return;
    // Only the horizontal size changes.
    engine::RectTransform::of(text->gameObject())
        .setSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, text->preferredWidth());
}

void TopSliderController::clearNeededParams()
{
    // Emptying `item` is what stops update from showing the same banner again in the next frame.
    item.reset();
    issold = isbuyed = isreceived = false;
}
