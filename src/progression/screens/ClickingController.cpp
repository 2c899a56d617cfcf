/*
 * Drives the clicking screen: it hands each click to Clicker and then redraws from the saved
 * preferences. Clicker::click does the counting and granting; this class refreshes the slider,
 * coin text, countdown and item preview afterwards. "clicked_in_circle" is the shared value behind
 * slider, countdown and preview.
 */
#include "progression/screens/ClickingController.h"

#include "items/InventoryItemsController.h"
#include "items/SmallSkinsController.h"
#include "progression/Clicker.h"
#include "progression/ClickerRates.h"
#include "progression/Statistics.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Localization.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

// Text fields are optional: an unset handle is skipped.
void setText(const engine::Handle<engine::Text>& target, const std::string& value)
{
    if (engine::Text* text = target.get())
        text->text = value;
}

std::string twoDecimals(float value) { return Statistics::twoDecimals(double(value)); }

} // namespace

void ClickingController::describe(engine::ComponentType::Builder<ClickingController>& type)
{
    type.field("giveCoins", &ClickingController::giveCoins);
    type.field("giveGold", &ClickingController::giveGold);
    type.field("clicks_for_mmr", &ClickingController::clicks_for_mmr);
    type.field("firstPart", &ClickingController::firstPart);
    type.field("secondPart", &ClickingController::secondPart);
    type.field("progres_slider", &ClickingController::progres_slider);
    type.field("currentCoins", &ClickingController::currentCoins);
    type.field("currentPlusGive", &ClickingController::currentPlusGive);
    type.field("goldCurrentPlusGive", &ClickingController::goldCurrentPlusGive);
    type.field("textInSlider", &ClickingController::textInSlider);
    type.field("coinsPlus", &ClickingController::coinsPlus);
    type.field("AutoTEXT", &ClickingController::AutoTEXT);
    type.field("randomItemIcon", &ClickingController::randomItemIcon);
    type.field("totalAmountOfClicks", &ClickingController::totalAmountOfClicks);
}

// Called on enable, on start and before each click, so the fields follow the stored rates. The two
// texts that show them are written in onEnable alone.
void ClickingController::computeRates()
{
    ClickerRates rates = ClickerRates::stored();
    giveCoins = float(rates.coinsPerTap);
    giveGold = float(rates.goldPerTap);
    clicks_for_mmr = rates.tapsPerRankPoint;
}

void ClickingController::onEnable()
{
    computeRates();
    setText(goldCurrentPlusGive, Statistics::shortNumber(giveGold));
    setText(currentPlusGive, Statistics::shortNumber(giveCoins));
    // Must come before showCountdown, which joins the two phrases set here.
    languageInit();
    showCountdown(clicksToGun - engine::Preferences::instance().getInt("clicked_in_circle", 0));
    if (engine::GameObject* marker = coinsPlus.get())
        marker->setActive(engine::Preferences::instance().getInt("upgradeTypeg", 0) > 0);
}

void ClickingController::start()
{
    need_to_update_mmr = false;
    computeRates();
    // Taps on this object's own button count as manual clicks. Without a button the rest of the
    // screen still works.
    if (auto* button = gameObject().getComponent<engine::Button>())
        button->onClick.addListener(*this, [this] { click(false); });
    if (engine::Slider* slider = progres_slider.get())
        slider->setValue(float(engine::Preferences::instance().getInt("clicked_in_circle", 0)));
    showCoins();
    UpdateColor();
}

void ClickingController::languageInit()
{
    switch (engine::Preferences::instance().getInt("language", 0)) {
    case 0:
        firstPart = "Random item after ";
        secondPart = " clicks";
        break;
    case 1:
        firstPart = "Случайный предмет через ";
        secondPart = " кликов";
        break;
    case 2:
        firstPart = "Випадковий предмет через ";
        secondPart = " кліків";
        break;
    // An unknown language keeps the phrases already held in the fields.
    default:
        break;
    }
}

void ClickingController::showCountdown(int left) { setText(textInSlider, firstPart + std::to_string(left) + secondPart); }

void ClickingController::showCoins()
{
    setText(currentCoins, twoDecimals(engine::Preferences::instance().getFloat("coins", 0.0f)));
}

void ClickingController::click(bool isAuto)
{
    computeRates();
    // Everything below reads preferences after this call, so it shows the state the click left
    // behind. Moving a read above it would show the previous count.
    Clicker::Result result = Clicker::click(isAuto);
    // A burst plays the label's animation; a missing label or animator just skips the effect.
    if (result.burst)
        if (engine::GameObject* label = AutoTEXT.get())
            if (auto* animator = label->getComponent<engine::Animator>())
                animator->Play("AutoAmin");
    engine::Preferences& preferences = engine::Preferences::instance();
    int inCircle = preferences.getInt("clicked_in_circle", 0);
    if (engine::Slider* slider = progres_slider.get())
        slider->setValue(float(inCircle));
    showCoins();
    showCountdown(inCircle == 0 && result.granted ? clicksToGun : clicksToGun - inCircle);
    UpdateColor();
    setText(totalAmountOfClicks, engine::Localization::text("totalNumberOfClicks") + " " +
                                     std::to_string(preferences.getInt("totalAmountOfClicks", 0)));
}

// Previews the coming item. Far from the goal it shows a random catalog item as a black shape;
// during the last 15 clicks it shows the item chosen in preferences, brightening as the goal
// nears.
void ClickingController::UpdateColor()
{
    engine::Image* image = randomItemIcon.get();
    const InventoryItemsController* catalog = InventoryItemsController::Instance();
    // Checked first, since both the image and the catalog are needed below.
    if (!image || !catalog)
        return;
    engine::Preferences& preferences = engine::Preferences::instance();
    int left = clicksToGun - preferences.getInt("clicked_in_circle", 0);
    const InventoryItemSolid* row = nullptr;
    // Black at an opacity of 100/255. The near case changes the brightness but keeps this opacity.
    engine::Color tint{0, 0, 0, 100.0f / 255.0f};
    // A negative remainder, when more clicks are saved than the goal needs, is treated like the
    // far case. The random row is drawn anew on each call, so the shape can change with every
    // click.
    if (left >= 16 || left < 0) {
        row = catalog->getRandomInventoryItemTillSomePrice(10, 100);
    } else {
        row = catalog->getInventoryItemByKeys(preferences.getString("nameOfGunGivingInClicks"),
                                              preferences.getString("nameOfSkinGivingInClicks"));
        // Squaring keeps the item dark for longer: 15 left gives 0.25 squared, or 15 of 255; 10
        // left gives 63; 0 left gives the full 255. The cast to int drops the fraction.
        double share = (20.0 - left) / 20.0;
        float v = float(int(share * share * 255.0)) / 255.0f;
        tint = engine::Color{v, v, v, 100.0f / 255.0f};
    }
    // Without a matching row the previous sprite and tint stay in place.
    if (!row)
        return;
    image->setSprite(engine::SpriteLibrary::loadSprite(SmallSkinsController::getSkin(row->Key, row->SkinName)));
    image->color = tint;
}
