/*
 * Shows one upgrade row and sells its next level through a panel. The level lives in the
 * preference "upgradeType" plus the type, and it is read again for each check, so the row holds no
 * copy that could go stale. checkStatus draws the row from that level; a tap copies the drawn name
 * and price into the panel, opens it and wires its buttons. Buying pays the gold, raises the
 * stored level, redraws the row and closes the panel.
 */
#include "progression/screens/UpgradeController.h"

#include "handover/ErrorCheck.h"
#include "items/ui/SystemSounds.h"
#include "progression/Money.h"
#include "progression/UpgradePrices.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UpgradeController::describe(engine::ComponentType::Builder<UpgradeController>& type)
{
    type.field("type", &UpgradeController::type);
    type.field("maxLVL", &UpgradeController::maxLVL);
    type.field("sellPanel", &UpgradeController::sellPanel);
    type.field("innerSellPanel", &UpgradeController::innerSellPanel);
    type.field("sprite", &UpgradeController::sprite);
    type.field("name", &UpgradeController::name);
    type.field("autoTEXT", &UpgradeController::autoTEXT);
    type.field("priceText", &UpgradeController::priceText);
    type.field("arrow", &UpgradeController::arrow);
    type.field("blacker", &UpgradeController::blacker);
    type.field("buyButt", &UpgradeController::buyButt);
    type.method("buttonClicked", &UpgradeController::buttonClicked);
    type.method("buyButtonClicked", &UpgradeController::buyButtonClicked);
    type.method("hidePanel", &UpgradeController::hidePanel);
    type.method("checkStatus", &UpgradeController::checkStatus);
}

int UpgradeController::level() const { return engine::Preferences::instance().getInt("upgradeType" + type, 0); }

// Null both when the path finds no object and when the object has no Text, so callers need a
// single check.
engine::Text* UpgradeController::child(const char* path) const
{
    engine::GameObject* object = gameObject().find(path);
    return object ? object->getComponent<engine::Text>() : nullptr;
}

void UpgradeController::start()
{
    init();
    checkStatus();
    if (auto* button = gameObject().getComponent<engine::Button>())
        button->onClick.addListener(*this, [this] { buttonClicked(); });
}

void UpgradeController::onEnable()
{
    // "!" is a value init never assigns, so it marks labels that are not set yet; start does the
    // first drawing itself. Later enables run init again and so pick up a changed language.
    if (buyTEXT == "!")
        return;
    init();
    checkStatus();
}

void UpgradeController::init()
{
    switch (engine::Preferences::instance().getInt("language", 0)) {
    case 0:
        buyTEXT = "Buy", upgradeTEXT = "Upgrade", buyedTEXT = "Bought";
        break;
    case 1:
        buyTEXT = "Купить", upgradeTEXT = "Улучшить", buyedTEXT = "Куплено";
        break;
    case 2:
        buyTEXT = "Купити", upgradeTEXT = "Покращити", buyedTEXT = "Куплено";
        break;
    // An unknown language leaves the three labels as they were.
    default:
        break;
    }
}

// With maxLVL 5, level 0 reads "Buy" and level 2 reads "Upgrade" with "LVL 2/5", both with the
// price for that level. Level 5 reads "Bought", with an empty price and the icon hidden.
void UpgradeController::checkStatus()
{
    int current = level();
    std::string label = buyTEXT;
    std::optional<int> price = UpgradePrices::price(type, current);
    std::string priceWords = price ? std::to_string(*price) : "";
    bool showIcon = true;
    if (current > 0)
        label = upgradeTEXT;
    // Comes after the test for a level above 0 because a maxed row passes both, and "Bought" has
    // to win.
    if (current >= maxLVL) {
        label = buyedTEXT;
        priceWords.clear();
        showIcon = false;
    }
    if (engine::Text* text = child("Right/LvlTEXT"))
        text->text = label;
    if (engine::Text* text = child("Right/PriceTEXT"))
        text->text = priceWords;
    if (engine::GameObject* icon = gameObject().find("Right/Image"))
        icon->setActive(showIcon);
    if (engine::Text* text = child("Center/LvlTEXT"))
        text->text = "LVL " + std::to_string(current) + "/5";
}

void UpgradeController::buttonClicked()
{
    if (level() >= UpgradePrices::kMaxLevel)
        return;
    engine::Image* picture = sprite.get();
    engine::Text* autoText = autoTEXT.get();
    // The panel keeps what the last opening wrote, so each branch sets both the picture and the
    // text: one shows "AUTO" without a picture, the other the row's own image with the text
    // cleared.
    if (type == "a") {
        if (autoText)
            autoText->text = "AUTO";
        if (picture)
            picture->gameObject().setActive(false);
    } else {
        if (picture) {
            picture->gameObject().setActive(true);
            engine::GameObject* own = gameObject().find("Left/Img");
            if (auto* image = own ? own->getComponent<engine::Image>() : nullptr)
                picture->setSprite(image->sprite());
        }
        if (autoText)
            autoText->text = "";
    }
    if (engine::Text* title = name.get())
        if (engine::Text* own = child("Center/Name"))
            title->text = own->text;
    // The price shown is the text checkStatus last wrote to the row; the amount charged is looked
    // up anew in buyButtonClicked.
    if (engine::Text* price = priceText.get())
        if (engine::Text* own = child("Right/PriceTEXT"))
            price->text = own->text;
    if (engine::GameObject* panel = sellPanel.get())
        panel->setActive(true);
    else
        engine::Log::warning("UpgradeController: no sellPanel");
    if (engine::GameObject* inner = innerSellPanel.get())
        if (auto* animator = inner->getComponent<engine::Animator>())
            animator->Play("ShowAnimation");
    for (const engine::Handle<engine::Button>& close : {arrow, blacker})
        if (engine::Button* button = close.get()) {
            button->onClick.replaceListener(*this, [this] { hidePanel(); });
        }
    SystemSounds::play("menuClick");
    if (engine::Button* buy = buyButt.get()) {
        // Replaced rather than added, so reopening the panel does not stack handlers and one tap
        // buys one level.
        buy->onClick.replaceListener(*this, [this] { buyButtonClicked(); });
    }
}

void UpgradeController::buyButtonClicked()
{
    int current = level();
    std::optional<int> price = UpgradePrices::nextPrice(type, current);
    // Without a next price the spending is not attempted. The level rises only after spendGold
    // succeeds, and checkStatus follows the write because it reads the stored level.
    if (price && Money::spendGold(*price)) {
        engine::Preferences::instance().setInt("upgradeType" + type, current + 1);
        checkStatus();
    } else {
        // Reached both when there is no next price and when the gold could not be spent.
        handover::ErrorCheck::errorText = "-1";
    }
    hidePanel();
}

void UpgradeController::hidePanel()
{
    // Clears the buy button completely, so it does nothing until buttonClicked wires it again for
    // the next opening.
    if (engine::Button* buy = buyButt.get())
        buy->onClick.removeAllListeners();
    if (engine::GameObject* panel = sellPanel.get())
        panel->setActive(false);
    SystemSounds::play("menuClick");
}
