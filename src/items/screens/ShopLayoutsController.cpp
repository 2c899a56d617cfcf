/*
 * Runs the shop's tabs: each enable collects the buttons with their panels, binds the clicks and
 * makes sure one tab is open. Every change of tab goes through openSomePanel, which recolours all
 * buttons and then swaps the panels, sliding for a click and at once for the first opening. The
 * active gradient of a button doubles as the memory of which tab is chosen.
 */
#include "items/screens/ShopLayoutsController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/services/Log.h"
#include "engine/ui/Text.h"
#include "handover/MenuController.h"
#include "items/ui/StringExtensions.h"
#include "items/ui/SystemSounds.h"

void ShopLayoutsController::describe(engine::ComponentType::Builder<ShopLayoutsController>& type)
{
    type.field("casesContainer", &ShopLayoutsController::casesContainer)
        .field("stickerpackContainer", &ShopLayoutsController::stickerpackContainer)
        .field("promocodeContainer", &ShopLayoutsController::promocodeContainer)
        .field("casesButton", &ShopLayoutsController::casesButton)
        .field("stickerpacksButton", &ShopLayoutsController::stickerpacksButton)
        .field("promocodeButton", &ShopLayoutsController::promocodeButton)
        .field("menuController", &ShopLayoutsController::menuController);
    type.method("playSound", &ShopLayoutsController::playSound);
}

// initButtons has to come first, since bindButtons and openSomePanel work from the lists it fills.
void ShopLayoutsController::onEnable()
{
    initButtons();
    bindButtons();
    // An active gradient means a tab is already chosen, so enabling the shop again keeps it.
    // Otherwise the cases tab opens without a slide.
    for (const auto& [name, parts] : allButtons)
        if (engine::GameObject* gradient = parts.gradient.get(); gradient && gradient->activeSelf())
            return;
    if (engine::GameObject* cases = casesButton.get())
        openSomePanel(casesContainer, cases->name(), false);
}

void ShopLayoutsController::initButtons()
{
    // Cleared because this runs on every enable; listOfTopLayouts would otherwise gain the same
    // tabs again each time.
    allButtons.clear();
    listOfTopLayouts.clear();
    const std::pair<const engine::ObjectHandle*, const engine::ObjectHandle*> tabs[] = {
        {&casesButton, &casesContainer},
        {&stickerpacksButton, &stickerpackContainer},
        {&promocodeButton, &promocodeContainer}};
    for (const auto& [button, layout] : tabs) {
        engine::GameObject* object = button->get();
        if (!object) {
            engine::Log::warning("ShopLayoutsController on " + gameObject().path() + ": a tab button is missing");
            continue;
        }
        ButtonComponents parts;
        parts.background = *button;
        // The parts are found by position: the first child is the gradient, the second the title.
        // A button with fewer children keeps empty handles, which openSomePanel skips.
        if (object->childCount() > 0)
            parts.gradient = object->child(0)->handle();
        if (object->childCount() > 1)
            parts.title = object->child(1)->getComponent<engine::Text>();
        // Keyed by object name, so the tab buttons need distinct names; two alike would share one
        // entry and the later would overwrite the earlier.
        allButtons[object->name()] = parts;
        listOfTopLayouts.emplace_back(*button, *layout);
    }
}

void ShopLayoutsController::bindButtons()
{
    engine::Handle<ShopLayoutsController> self(this);
    for (const ButtonAndLayout& tab : listOfTopLayouts) {
        engine::GameObject* object = tab.button.get();
        auto* button = object ? object->getComponent<engine::Button>() : nullptr;
        if (!button)
            continue;
        // Replaced, not added, so that repeated enables leave one listener for each button. Layout
        // and name are copied into it because listOfTopLayouts is rebuilt on the next enable and a
        // reference into it would dangle.
        button->onClick.replaceListener([self, layout = tab.layout, name = object->name()] {
            // A click during a running switch is dropped, so a second slide cannot start over the
            // first.
            if (handover::MenuController::isSwitching)
                return;
            if (ShopLayoutsController* tabs = self.get())
                tabs->openSomePanel(layout, name, true);
        });
    }
}

void ShopLayoutsController::openSomePanel(const engine::ObjectHandle& containerForOpening,
                                          const std::string& buttonThatCkickedName, bool withAnimation)
{
    // The first active panel counts as the old one. The handle stays empty when none is active, as
    // can happen on the first opening.
    engine::ObjectHandle oldLayout;
    for (const ButtonAndLayout& tab : listOfTopLayouts)
        if (engine::GameObject* layout = tab.layout.get(); layout && layout->activeSelf()) {
            oldLayout = tab.layout;
            break;
        }
    for (const auto& [name, parts] : allButtons) {
        const bool chosen = name == buttonThatCkickedName;
        if (engine::Text* title = parts.title.get())
            title->color = chosen ? engine::Color{1, 1, 1, 1} : StringExtensions::fromBytes(170, 170, 170);
        // The chosen tab gets the fainter black, alpha 30 of 255 against 100 for the others.
        if (engine::GameObject* background = parts.background.get())
            if (auto* image = background->getComponentInChildren<engine::Image>())
                image->color = StringExtensions::fromBytes(0, 0, 0, chosen ? 30 : 100);
        if (engine::GameObject* gradient = parts.gradient.get())
            gradient->setActive(chosen);
    }
    if (withAnimation) {
        handover::MenuController::SwitchToMenu(oldLayout, containerForOpening, kSlideSeconds);
    } else {
        // Off before on matters when the old panel is also the one to open: it ends up visible,
        // while the reverse order would leave it hidden.
        if (engine::GameObject* old = oldLayout.get())
            old->setActive(false);
        if (engine::GameObject* layout = containerForOpening.get())
            layout->setActive(true);
    }
    // Reached on both paths, so the opening made by onEnable clicks as well.
    playSound();
}

void ShopLayoutsController::playSound() { SystemSounds::play("menuClick"); }
