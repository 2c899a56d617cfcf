/*
 * Runs the buy panel of the shop for one offer at a time. A tap on the tile's own button, or a
 * direct call, reaches showPanel, which fills the shared widgets from this tile's settings and
 * replaces their listeners, so that they act on the tile opened last. From then on the slider
 * holds the chosen count: typed text is written to it, its change handler refreshes the text and
 * the warning, and buyCases reads it back. Balance check, preview item and purchase are left to
 * ShopPurchase, which receives the settings through offer().
 */
#include "items/ui/ShowCasePanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "handover/CloneAndArrange.h"
#include "handover/ErrorCheck.h"
#include "handover/GridList.h"
#include "handover/MainMenuButtonsController.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "items/PriceText.h"
#include "items/ui/SingleItemController.h"
#include "items/ui/StringExtensions.h"
#include "items/ui/SystemSounds.h"

#include <charconv>

namespace {

// Upper bound for typed counts; OnTextSubmitted cuts larger numbers to it before they reach the
// slider.
constexpr int kMaxCount = 100;

void setActive(const engine::ObjectHandle& object, bool active)
{
    if (engine::GameObject* target = object.get())
        target->setActive(active);
}

// Gives nullptr both for a handle without an object and for an object without a button, so callers
// test the result once.
engine::Button* buttonOn(const engine::ObjectHandle& object)
{
    engine::GameObject* target = object.get();
    return target ? target->getComponent<engine::Button>() : nullptr;
}

} // namespace

// The names are plain strings, so a lookup by name depends on their exact spelling, "notenought"
// and "casecollectrion" included, even if a member is renamed.
void ShowCasePanel::describe(engine::ComponentType::Builder<ShowCasePanel>& type)
{
    type.field("casepanel", &ShowCasePanel::casepanel)
        .field("innerCasePanel", &ShowCasePanel::innerCasePanel)
        .field("caseBack", &ShowCasePanel::caseBack)
        .field("arrow", &ShowCasePanel::arrow)
        .field("bonusPanel", &ShowCasePanel::bonusPanel)
        .field("caseImage", &ShowCasePanel::caseImage)
        .field("casename", &ShowCasePanel::casename)
        .field("inspect", &ShowCasePanel::inspect)
        .field("buy", &ShowCasePanel::buy)
        .field("slider", &ShowCasePanel::slider)
        .field("countOfCase", &ShowCasePanel::countOfCase)
        .field("notenought", &ShowCasePanel::notenought)
        .field("field", &ShowCasePanel::field)
        .field("casecollectrion", &ShowCasePanel::casecollectrion)
        .field("isitbox", &ShowCasePanel::isitbox)
        .field("isitsitckerpack", &ShowCasePanel::isitsitckerpack)
        .field("fragmentRarity", &ShowCasePanel::fragmentRarity)
        .field("caseprice", &ShowCasePanel::caseprice)
        .field("currencyIcon", &ShowCasePanel::currencyIcon)
        .field("currencyText", &ShowCasePanel::currencyText)
        .field("price", &ShowCasePanel::price)
        .field("singleItemController", &ShowCasePanel::singleItemController);
    type.method("showPanel", &ShowCasePanel::showPanel)
        .method("hidePanel", &ShowCasePanel::hidePanel)
        .method("inspectMethod", &ShowCasePanel::inspectMethod)
        .method("buyCases", &ShowCasePanel::buyCases);
}

// Built afresh on each call, so a fragmentRarity or caseprice written while the panel is open
// counts at the next check or purchase.
ShopPurchase::Offer ShowCasePanel::offer() const
{
    ShopPurchase::Offer result;
    result.field = field;
    result.casecollectrion = casecollectrion;
    result.isitbox = isitbox;
    result.isitsitckerpack = isitsitckerpack;
    result.fragmentRarity = fragmentRarity;
    result.caseprice = caseprice;
    return result;
}

void ShowCasePanel::start()
{
    if (engine::Button* own = gameObject().getComponent<engine::Button>()) {
        // The listener holds a handle instead of `this`, so a tap that comes after the component
        // is gone resolves to null and does nothing.
        engine::Handle<ShowCasePanel> self(this);
        // The tile brings back the closer that Buy and Inspect hid.
        own->onClick.addListener([self] {
            if (ShowCasePanel* offer = self.get()) {
                setActive(offer->caseBack, true);
                offer->showPanel();
            }
        });
    }
}

void ShowCasePanel::showPanel()
{
    engine::Preferences::instance().increment("NormalActions");
    setActive(casepanel, true);
    if (engine::Text* label = price.get())
        label->text = PriceText::shortest(caseprice);
    if (engine::GameObject* inner = innerCasePanel.get())
        if (auto* animator = inner->getComponent<engine::Animator>())
            animator->Play("ShowAnimation");
    // The item has to be stored before initCard, which returns at once without one and would leave
    // the previous offer's picture on the card.
    if (SingleItemController* card = singleItemController.get()) {
        card->item = ShopPurchase::previewItem(offer());
        card->initCard();
    }

    engine::Handle<ShowCasePanel> self(this);
    // Turns a member function into a listener that looks the tile up again at each click, so a
    // destroyed tile is never called.
    auto bind = [self](void (ShowCasePanel::*handler)()) {
        return [self, handler] {
            if (ShowCasePanel* offer = self.get())
                (offer->*handler)();
        };
    };
    // All tiles share these widgets, so listeners are replaced, not added; otherwise handlers of
    // tiles opened earlier would still run on a click.
    for (const engine::ObjectHandle* closer : {&caseBack, &arrow})
        if (engine::Button* button = buttonOn(*closer)) {
            button->onClick.replaceListener(bind(&ShowCasePanel::hidePanel));
        }
    if (engine::Button* button = inspect.get()) {
        button->onClick.replaceListener(bind(&ShowCasePanel::inspectMethod));
    }
    // Also brings back the handler that hidePanel or a completed purchase took away.
    if (engine::Button* button = buy.get()) {
        button->onClick.replaceListener(bind(&ShowCasePanel::buyCases));
    }
    if (engine::Slider* count = slider.get()) {
        count->onValueChanged.replaceListener([self](float value) {
            if (ShowCasePanel* offer = self.get())
                offer->ValueChangeCheck(value);
        });
    }
    if (engine::InputField* input = countOfCase.get()) {
        input->onValueChanged.replaceListener([self](const std::string& text) {
            if (ShowCasePanel* offer = self.get())
                offer->OnTextSubmitted(text);
        });
    }

    // Only the exact text "gold" selects the gold marks; any other value of `field` gets the coin
    // icon and colour.
    const bool gold = field == "gold";
    if (engine::Image* icon = currencyIcon.get())
        icon->setSprite(engine::SpriteLibrary::loadSprite(gold ? "goldIcon" : "coinIcon"));
    if (engine::Text* mark = currencyText.get())
        mark->color = gold ? StringExtensions::fromBytes(242, 190, 133) : StringExtensions::fromBytes(192, 218, 245);

    // The count starts at 1, and its handler runs even when it stood there.
    if (engine::Slider* count = slider.get())
        count->setValueWithoutNotify(1.0f);
    // The value is read back from the slider, so text and warning match what it really holds;
    // without a slider the count is 1.
    ValueChangeCheck(slider.get() ? slider.get()->value() : 1.0f);
    SystemSounds::play("menuClick");
}

void ShowCasePanel::ValueChangeCheck(float value)
{
    // Written without notifying, because the field's own handler would set the slider again and
    // lead straight back here.
    if (engine::InputField* input = countOfCase.get())
        input->setTextWithoutNotify(PriceText::shortest(value));
    // The cast drops the fraction just as buyCases does, so a value of 2.7 is checked, and would
    // be bought, as 2.
    if (engine::Text* warning = notenought.get())
        warning->gameObject().setActive(ShopPurchase::isShort(offer(), static_cast<int>(value)));
}

void ShowCasePanel::OnTextSubmitted(const std::string& text)
{
    int count = 0;
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, count);
    // The parse must use up the whole text: "12a" stops at the "a" and is ignored, as is "+5",
    // since from_chars takes no plus sign. Empty text needs its own test because there `rest`
    // equals `end`.
    if (text.empty() || rest != end)
        return;
    // On overflow from_chars leaves `count` at 0 but still consumes the digits, so such text
    // passes the test above. A huge positive number becomes 100 and a huge negative one 0.
    if (error == std::errc::result_out_of_range)
        count = text[0] == '-' ? 0 : kMaxCount;
    // A typed 250 sets the slider to 100. Smaller numbers, negative ones included, are handed to
    // the slider as they are.
    if (engine::Slider* target = slider.get())
        target->setValue(static_cast<float>(count > kMaxCount ? kMaxCount : count));
}

void ShowCasePanel::inspectMethod()
{
    SystemSounds::play("menuClick");
    // The choice travels to the additive scene through static members, so what an earlier preview
    // left there has to be overwritten.
    handover::GridList::collection = casecollectrion;
    handover::GridList::isitbox = isitbox;
    handover::GridList::isItStickerpack = isitsitckerpack;
    // The rarity word applies to "brimhold 2" alone; for other collections it is emptied so that
    // no word from a former fragment preview remains.
    handover::GridList::fragmentRarity = casecollectrion == "brimhold 2" ? fragmentRarity : std::string();
    handover::CloneAndArrange::case_key.clear();
    engine::SceneManager::loadScene("Roulete", engine::LoadSceneMode::Additive);
    handover::GridList::isOpenedFromShop = true;
    handover::MainMenuButtonsController::shop = true;
    // showPanel does not show this object again; the tile's click listener from start does.
    setActive(caseBack, false);
}

void ShowCasePanel::buyCases()
{
    // Without a slider one unit is bought.
    const int count = slider.get() ? static_cast<int>(slider.get()->value()) : 1;
    ShopPurchase::Result result =
        ShopPurchase::buy(handover::MainMenuRecyclerGrid::getDatabase(), offer(), count);
    // The closer is hidden whatever the outcome, before the result is looked at.
    setActive(caseBack, false);
    switch (result.outcome) {
    case ShopPurchase::Outcome::ShortBalance:
        setActive(bonusPanel, true);
        break;
    case ShopPurchase::Outcome::StoreClosed:
        handover::ErrorCheck::errorText = "0";
        break;
    // Dropping the listeners keeps a second click from buying again until showPanel binds Buy
    // anew.
    case ShopPurchase::Outcome::Bought:
        if (engine::Button* button = buy.get())
            button->onClick.removeAllListeners();
        break;
    }
    SystemSounds::play("menuClick");
    engine::Preferences::instance().increment("NormalActions");
}

void ShowCasePanel::hidePanel()
{
    setActive(casepanel, false);
    if (engine::Button* button = buy.get())
        button->onClick.removeAllListeners();
    SystemSounds::play("menuClick");
}
