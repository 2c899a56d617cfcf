/*
 * Switches the main menu between layouts and tints the button of the one shown. A click bound in
 * start(), the opening choice in menuOpener() and a request polled in update() all end in
 * leftMenuSelector(), which retints the buttons and has hideallPanelsandShowNeed() swap the
 * layouts. Requests from other code come as flags: inventory and shop are read by menuOpener(),
 * changeforbonus and Review's openfromInventory by update(). FadeInLayout() stands apart from this
 * path and crossfades two layouts it is given.
 */
#include "shell/screens/MainMenuButtonsController.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "handover/Review.h"
#include "handover/SideSelector.h"
#include "items/ui/SystemSounds.h"

#include <algorithm>

namespace {

void setActive(const engine::ObjectHandle& object, bool active)
{
    if (engine::GameObject* target = object.get())
        target->setActive(active);
}

bool same(const engine::ObjectHandle& a, const engine::ObjectHandle& b)
{
    // Two empty handles do not count as the same. Otherwise an unset button would match an unset
    // playbut, and layoutOf() would return the play layout for it.
    return a.get() && a.get() == b.get();
}

void tint(const engine::ObjectHandle& button, int alpha)
{
    engine::GameObject* object = button.get();
    auto* image = object ? object->getComponent<engine::Image>() : nullptr;
    if (!image)
        return;
    image->clearSprite();
    // Alpha is given on a 0 to 255 scale: 51 becomes 0.2, and 300 is clamped to 255 and becomes 1.
    image->color = engine::Color{0.0f, 0.0f, 0.0f, static_cast<float>(std::clamp(alpha, 0, 255)) / 255.0f};
}

} // namespace

void MainMenuButtonsController::describe(engine::ComponentType::Builder<MainMenuButtonsController>& type)
{
    type.field("playbut", &MainMenuButtonsController::playbut)
        .field("profilebut", &MainMenuButtonsController::profilebut)
        .field("gunbut", &MainMenuButtonsController::gunbut)
        .field("settingsbut", &MainMenuButtonsController::settingsbut)
        .field("bonusbut", &MainMenuButtonsController::bonusbut)
        .field("mainMenuActions", &MainMenuButtonsController::mainMenuActions)
        .field("upgradeButton", &MainMenuButtonsController::upgradeButton)
        .field("leaderBoardButton", &MainMenuButtonsController::leaderBoardButton)
        .field("playMainLayout", &MainMenuButtonsController::playMainLayout)
        .field("inventoryMainLayout", &MainMenuButtonsController::inventoryMainLayout)
        .field("settingsMainLayout", &MainMenuButtonsController::settingsMainLayout)
        .field("bonusesMainLayout", &MainMenuButtonsController::bonusesMainLayout)
        .field("upgradePanel", &MainMenuButtonsController::upgradePanel)
        .field("leaderBoardPanel", &MainMenuButtonsController::leaderBoardPanel)
        .field("craftPanel", &MainMenuButtonsController::craftPanel)
        .field("promocodePanel", &MainMenuButtonsController::promocodePanel)
        .field("viewPortPanel", &MainMenuButtonsController::viewPortPanel)
        .field("secondTopPanelController", &MainMenuButtonsController::secondTopPanelController)
        .field("selectedColor", &MainMenuButtonsController::selectedColor)
        .field("disabledColor", &MainMenuButtonsController::disabledColor);
    type.method("clearParams", &MainMenuButtonsController::clearParams);
    type.method("menuOpener", &MainMenuButtonsController::menuOpener);
}

void MainMenuButtonsController::start()
{
    // Drops a leftover request, which would otherwise replace the layout chosen by menuOpener() in
    // the first update().
    changeforbonus = false;
    menuOpener();
    bind(playbut, playbut);
    bind(profilebut, profilebut);
    // This button acts as profilebut, so a click on it tints profilebut; it is not itself among
    // the buttons that get dimmed.
    bind(mainMenuActions, profilebut);
    bind(gunbut, gunbut);
    bind(settingsbut, settingsbut);
    bind(upgradeButton, upgradeButton);
    bind(leaderBoardButton, leaderBoardButton);
}

void MainMenuButtonsController::bind(const engine::ObjectHandle& button, const engine::ObjectHandle& current)
{
    engine::GameObject* object = button.get();
    auto* clickable = object ? object->getComponent<engine::Button>() : nullptr;
    if (!clickable)
        return;
    auto self = handleAs<MainMenuButtonsController>();
    // `current` is captured as a handle by value, because the reference passed to bind() need not
    // last until the click.
    clickable->onClick.addListener(gameObject(), [self, current] {
        if (MainMenuButtonsController* menu = self.get())
            menu->leftMenuSelector(current, true);
    });
}

void MainMenuButtonsController::update()
{
    // Each flag is lowered before it is acted on, so one request causes one switch. If both are up
    // in the same frame, the inventory is selected last and stays on show.
    if (changeforbonus) {
        changeforbonus = false;
        leftMenuSelector(profilebut, false);
    }
    if (handover::Review::openfromInventory) {
        handover::Review::openfromInventory = false;
        leftMenuSelector(gunbut, false);
    }
}

void MainMenuButtonsController::menuOpener()
{
    // Without `inventory`, `shop` alone picks gunbut and stays raised until clearParams() or an
    // opening by `inventory` lowers it; with neither flag, playbut is picked.
    if (!inventory) {
        leftMenuSelector(shop ? gunbut : playbut, false);
        return;
    }
    leftMenuSelector(gunbut, false);
    inventory = false;
    shop = false;
}

void MainMenuButtonsController::leftMenuSelector(const engine::ObjectHandle& current, bool makesound)
{
    // The craft panel is not one of the layouts swapped below, so it has to be closed here.
    setActive(craftPanel, false);
    // The six are dimmed first and the chosen one is tinted afterwards; the other way round it
    // would end up dimmed too.
    for (const engine::ObjectHandle* button :
         {&playbut, &profilebut, &gunbut, &settingsbut, &upgradeButton, &leaderBoardButton})
        tint(*button, disabledColor);
    tint(current, selectedColor);
    hideallPanelsandShowNeed(current, false);
    if (same(current, playbut))
        handover::SideSelector::refresh = true;
    if (makesound)
        SystemSounds::play("menuClick");
    // Counts selections made at start or by a flag as well as clicks.
    engine::Preferences::instance().increment("NormalActions");
}

engine::ObjectHandle MainMenuButtonsController::layoutOf(const engine::ObjectHandle& button) const
{
    if (same(button, playbut))
        return playMainLayout;
    // Three buttons lead to the same layout, so callers may pass whichever they hold.
    if (same(button, profilebut) || same(button, bonusbut) || same(button, mainMenuActions))
        return bonusesMainLayout;
    if (same(button, gunbut))
        return inventoryMainLayout;
    if (same(button, settingsbut))
        return settingsMainLayout;
    if (same(button, upgradeButton))
        return upgradePanel;
    if (same(button, leaderBoardButton))
        return leaderBoardPanel;
    // An unknown button gives an empty handle, which setActive() skips, so all six layouts stay
    // hidden.
    return {};
}

void MainMenuButtonsController::hideallPanelsandShowNeed(const engine::ObjectHandle& button, bool /*playAnimation*/)
{
    // The wanted layout is switched off along with the rest, so selecting the one already open
    // turns it off and on again.
    for (const engine::ObjectHandle* layout : {&playMainLayout, &inventoryMainLayout, &settingsMainLayout,
                                              &bonusesMainLayout, &upgradePanel, &leaderBoardPanel})
        setActive(*layout, false);
    setActive(layoutOf(button), true);
}

void MainMenuButtonsController::clearParams()
{
    inventory = false;
    shop = false;
}

void MainMenuButtonsController::FadeInLayout(const engine::ObjectHandle& layoutToShow,
                                             const engine::ObjectHandle& layoutToHide, float duration)
{
    engine::GameObject* show = layoutToShow.get();
    engine::GameObject* hide = layoutToHide.get();
    if (!show || !hide)
        return;
    auto* showGroup = show->getComponent<engine::CanvasGroup>();
    auto* hideGroup = hide->getComponent<engine::CanvasGroup>();
    // The checks come before the first change, so a missing object or canvas group leaves both
    // layouts as they were.
    if (!showGroup || !hideGroup)
        return;
    // Set before the layout is activated, so it can't appear at full opacity ahead of the fade.
    showGroup->alpha = 0.0f;
    hideGroup->alpha = 1.0f;
    show->setActive(true);
    // The tween runs on after this method returns, and either group may be destroyed meanwhile, so
    // handles are captured instead of pointers.
    engine::Handle<engine::CanvasGroup> showHandle(showGroup);
    engine::Handle<engine::CanvasGroup> hideHandle(hideGroup);
    // The outgoing layout is deactivated only on completion, since doing it now would cut off its
    // fade.
    engine::ObjectHandle hidden = layoutToHide;
    engine::Tweens::value(0.0f, 1.0f, duration,
                          [showHandle, hideHandle](float alpha) {
                              // The two alphas add up to 1: at 0.25 the new layout has 0.25 and
                              // the old one 0.75. Each group is checked separately, so one can go
                              // on fading without the other.
                              if (engine::CanvasGroup* group = showHandle.get())
                                  group->alpha = alpha;
                              if (engine::CanvasGroup* group = hideHandle.get())
                                  group->alpha = 1.0f - alpha;
                          })
        ->onComplete([hidden] { setActive(hidden, false); });
}
