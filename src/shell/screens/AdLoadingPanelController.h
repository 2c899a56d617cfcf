#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class Button;
class Text;
}

// The panel shown while an offer waits for its ad: a text in the player's
// language with a countdown from 10, a close arrow from the tenth second on,
// and a close button. It closes itself 45 s after it was enabled.
class AdLoadingPanelController : public engine::Component {
public:
    static constexpr int kCloseAfterSeconds = 45;

    engine::Handle<engine::Text> description;
    engine::ObjectHandle arrow;
    engine::Handle<engine::Button> closer;

    static void describe(engine::ComponentType::Builder<AdLoadingPanelController>& type);

    // Shows the waiting text; " (N)" follows when secondsLeft > 0 and addSecond.
    void setDescription(int secondsLeft, bool addSecond);
    // The waiting text for a "language" preference value (empty when unknown).
    static std::string waitingText(int language);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine countdown();

    engine::RoutineId countdown_ = 0;
};
