#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "handover/MainMenuButtonsController.h"

// The main menu's left menu: binds its buttons, tints the selected one,
// shows its layout, and picks the layout that opens when the menu starts
// from the hand-back flags other screens raise before they leave.
class MainMenuButtonsController : public engine::Component, public handover::MainMenuButtonsController {
public:
    engine::ObjectHandle playbut;
    engine::ObjectHandle profilebut;
    engine::ObjectHandle gunbut;
    engine::ObjectHandle settingsbut;
    engine::ObjectHandle bonusbut;
    engine::ObjectHandle mainMenuActions;
    engine::ObjectHandle upgradeButton;
    engine::ObjectHandle leaderBoardButton;

    engine::ObjectHandle playMainLayout;
    engine::ObjectHandle inventoryMainLayout;
    engine::ObjectHandle settingsMainLayout;
    engine::ObjectHandle bonusesMainLayout;
    engine::ObjectHandle upgradePanel;
    engine::ObjectHandle leaderBoardPanel;

    // Hidden on every selection.
    engine::ObjectHandle craftPanel;
    // Held for the scene; the menu does not use them.
    engine::ObjectHandle promocodePanel;
    engine::ObjectHandle viewPortPanel;
    engine::ObjectHandle secondTopPanelController;

    // Alpha out of 255 of the black tint of the selected and the other buttons.
    int selectedColor = 100;
    int disabledColor = 200;

    // When raised, the next frame selects the profile button. Cleared at
    // menu start; nothing in the game raises it.
    static inline bool changeforbonus = false;

    // Runs before the screens inside the layouts.
    static constexpr int kExecutionOrder = -50;

    static void describe(engine::ComponentType::Builder<MainMenuButtonsController>& type);

    // Tints `current` as selected and the other buttons as not, shows the
    // layout of `current`, raises the side picker's redraw for the play
    // button, plays the click when `makesound`, and counts the selection in
    // the int preference "NormalActions".
    void leftMenuSelector(const engine::ObjectHandle& current, bool makesound);
    // Hides the six layouts and shows the one of `button` (none for an
    // object outside the button table). `playAnimation` has no effect.
    void hideallPanelsandShowNeed(const engine::ObjectHandle& button, bool playAnimation);
    // Clears the `inventory` and `shop` flags.
    void clearParams();
    // The start-up choice: the inventory when `inventory` or `shop` is
    // raised, else play. Only the inventory path clears the flags, so a
    // raised `shop` is left for the inventory tab bar.
    void menuOpener();
    // Cross-fades from `layoutToHide` to `layoutToShow` over `duration`
    // through their canvas groups; nothing in the game starts it.
    void FadeInLayout(const engine::ObjectHandle& layoutToShow, const engine::ObjectHandle& layoutToHide,
                      float duration);

    // The layout a left-menu button shows; empty for other objects.
    engine::ObjectHandle layoutOf(const engine::ObjectHandle& button) const;

protected:
    void start() override;
    void update() override;

private:
    void bind(const engine::ObjectHandle& button, const engine::ObjectHandle& current);
};
