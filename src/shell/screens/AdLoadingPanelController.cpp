/*
 * Each enable starts a one-second countdown loop that rewrites the label, reveals the arrow and
 * finally deactivates the panel. The close listener also deactivates the panel. The routine id in
 * countdown_ links the two ends: onDisable stops a loop that is still running, so the next enable
 * starts again from 10.
 */
#include "shell/screens/AdLoadingPanelController.h"

#include "engine/core/GameObject.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void AdLoadingPanelController::describe(engine::ComponentType::Builder<AdLoadingPanelController>& type)
{
    type.field("description", &AdLoadingPanelController::description)
        .field("arrow", &AdLoadingPanelController::arrow)
        .field("closer", &AdLoadingPanelController::closer);
}

std::string AdLoadingPanelController::waitingText(int language)
{
    switch (language) {
    case 0:
        return "The ad is loading, please wait";
    case 1:
        return "Реклама загружается, пожалуйста, подождите";
    case 2:
        return "Реклама завантажується, будь ласка, зачекайте";
    default:
        return "";
    }
}

void AdLoadingPanelController::setDescription(int secondsLeft, bool addSecond)
{
    std::string text = waitingText(engine::Preferences::instance().getInt("language", 0));
    if (secondsLeft > 0 && addSecond)
        text += " (" + std::to_string(secondsLeft) + ")";
    if (engine::Text* label = description.get())
        label->text = text;
}

void AdLoadingPanelController::onEnable()
{
    if (engine::GameObject* shown = arrow.get())
        shown->setActive(false);
    if (engine::Button* button = closer.get()) {
        auto panel = gameObject().handle();
        // The listener is replaced because this runs on each enable; adding one would pile up a
        // listener per showing.
        button->onClick.replaceListener([panel] {
            if (engine::GameObject* object = panel.get())
                object->setActive(false);
        });
    }
    countdown_ = startCoroutine(countdown());
}

void AdLoadingPanelController::onDisable()
{
    if (countdown_ != 0)
        stopCoroutine(countdown_);
    countdown_ = 0;
}

// The label shows 10 - s: s = 0 gives "(10)", s = 9 gives "(1)", and from s = 10 the number is
// dropped and the arrow appears.
engine::Routine AdLoadingPanelController::countdown()
{
    for (int s = 0; s < kCloseAfterSeconds; ++s) {
        setDescription(10 - s, true);
        if (s > 9)
            if (engine::GameObject* shown = arrow.get())
                shown->setActive(true);
        co_await engine::WaitForSeconds{1.0f};
    }
    // Cleared before deactivating, so that onDisable does not stop the routine that is just
    // finishing.
    countdown_ = 0;
    gameObject().setActive(false);
}
