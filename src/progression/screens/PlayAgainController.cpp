/*
 * Restarts the card panel by toggling it, and resets the shared animation state whenever its own
 * object is enabled.
 */
#include "progression/screens/PlayAgainController.h"

#include "progression/screens/ExpensiveSkinsGeneratorController.h"

#include "engine/core/GameObject.h"

void PlayAgainController::describe(engine::ComponentType::Builder<PlayAgainController>& type)
{
    type.field("generationPanel", &PlayAgainController::generationPanel);
    type.field("playAgainButton", &PlayAgainController::playAgainButton);
    type.method("buttonClicked", &PlayAgainController::buttonClicked);
}

void PlayAgainController::buttonClicked()
{
    if (engine::GameObject* panel = generationPanel.get()) {
        // Switched off first so that switching it on is a real change even when the panel is
        // already active.
        panel->setActive(false);
        panel->setActive(true);
    }
}

void PlayAgainController::onEnable()
{
    // These flags are static, so values from an earlier round would otherwise remain.
    ExpensiveSkinsGeneratorController::shouldStartAnimation = false;
    ExpensiveSkinsGeneratorController::canShowPlayAgainButton = false;
    if (engine::GameObject* button = playAgainButton.get())
        button->setActive(false);
}
