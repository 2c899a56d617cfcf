#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "handover/ShowCasePanel.h"
#include "items/ShopPurchase.h"

#include <string>

namespace engine {
class Button;
class Image;
class InputField;
class Slider;
class Text;
} // namespace engine
class SingleItemController;

// One offer tile of the shop: its settings say what it sells, in which
// currency and at what unit price; a tap opens the buy panel that all tiles
// share, filled and bound for this tile. The market and the sell panel open
// the same panel for fragments after writing fragmentRarity and caseprice.
class ShowCasePanel : public engine::Component, public handover::ShowCasePanel {
public:
    engine::ObjectHandle casepanel;
    engine::ObjectHandle innerCasePanel; // animator with the state "ShowAnimation"
    engine::ObjectHandle caseBack;       // carries a button that closes the panel
    engine::ObjectHandle arrow;          // carries a button that closes the panel
    engine::ObjectHandle bonusPanel;     // shown when the balance is short
    engine::Handle<engine::Image> caseImage;
    engine::Handle<engine::Text> casename;
    engine::Handle<engine::Button> inspect;
    engine::Handle<engine::Button> buy;
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::InputField> countOfCase;
    engine::Handle<engine::Text> notenought;
    std::string field = "gold";
    std::string casecollectrion;
    bool isitbox = false;
    bool isitsitckerpack = false;
    std::string fragmentRarity;
    float caseprice = 0.0f;
    engine::Handle<engine::Image> currencyIcon;
    engine::Handle<engine::Text> currencyText;
    engine::Handle<engine::Text> price;
    engine::Handle<SingleItemController> singleItemController;

    static void describe(engine::ComponentType::Builder<ShowCasePanel>& type);

    // Opens the shared panel for this offer: preview card, unit price,
    // currency marks, count 1 with its warning, handlers bound to this offer.
    void showPanel();
    // Hides the panel; Buy does nothing until it is opened again.
    void hidePanel();
    // Previews what the container can drop in "Roulete", over the menu.
    void inspectMethod();
    // Buys the slider's count, or shows the short-balance panel.
    void buyCases();
    // The count text and the warning follow the slider.
    void ValueChangeCheck(float value);
    // A whole number typed moves the slider (at most 100); any other text is
    // ignored.
    void OnTextSubmitted(const std::string& text);

    // This tile's settings as a model offer.
    ShopPurchase::Offer offer() const;

protected:
    void start() override;
};
