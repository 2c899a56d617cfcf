/*
 * Derives the look of two buttons from IncreasedOdds::isOn() and lets a tap on either open the
 * linked panel. The component stores no copy of the mode, so checkSelectedButton() has to run
 * again after each change; start() calls it once and OddsImprovePanelController::closePanel()
 * calls it when the panel closes. A tap here changes nothing by itself.
 */
#include "inventory/screens/OddsButtonsSwitcher.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "inventory/IncreasedOdds.h"

namespace {

engine::Image* imageOf(const engine::Handle<engine::Button>& button)
{
    return button ? button->gameObject().getComponent<engine::Image>() : nullptr;
}

void highlight(const engine::Handle<engine::Button>& button)
{
    if (engine::Image* image = imageOf(button)) {
        image->setSprite(engine::SpriteLibrary::loadSprite("reviewButGraddient"));
        image->color = engine::Color{1, 1, 1, 1};
    }
}

} // namespace

void OddsButtonsSwitcher::describe(engine::ComponentType::Builder<OddsButtonsSwitcher>& type)
{
    type.field("on", &OddsButtonsSwitcher::on);
    type.field("off", &OddsButtonsSwitcher::off);
    type.field("OddsImprovePanel", &OddsButtonsSwitcher::OddsImprovePanel);
    type.method("checkSelectedButton", &OddsButtonsSwitcher::checkSelectedButton);
}

void OddsButtonsSwitcher::start()
{
    // The listeners hold a handle instead of `this` and look the component up at each tap, so a
    // tap does nothing once the handle gives null.
    engine::Handle<OddsButtonsSwitcher> self(this);
    for (engine::Button* button : {on.get(), off.get()}) {
        if (!button)
            continue;
        button->onClick.addListener([self] {
            if (OddsButtonsSwitcher* pair = self.get())
                if (engine::GameObject* panel = pair->OddsImprovePanel.get())
                    panel->setActive(true);
        });
    }
    checkSelectedButton();
}

void OddsButtonsSwitcher::deactivateAllButtons()
{
    for (const engine::Handle<engine::Button>& button : {on, off}) {
        if (!button)
            continue;
        button->interactable = false;
        if (engine::Image* image = imageOf(button)) {
            image->clearSprite();
            image->color = engine::Color{0, 0, 0, 75.0f / 255.0f};
        }
    }
}

void OddsButtonsSwitcher::checkSelectedButton()
{
    // Both buttons are reset first, so the two steps below only add to a known state. With the
    // mode on, `off` becomes tappable but stays dark, while `on` gets its sprite back and stays
    // untappable; with the mode off the roles swap.
    deactivateAllButtons();
    const bool isOn = IncreasedOdds::isOn();
    const engine::Handle<engine::Button>& usable = isOn ? off : on;
    if (usable)
        usable->interactable = true;
    highlight(isOn ? on : off);
}
