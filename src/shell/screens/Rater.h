#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class Button;
}

// The game's own rating prompt: counts the frames in which "NormalActions"
// changed into "MadedActionsToRate" and shows `ratePanel` once that reaches
// "NeedToRate" (60). Later asks again after 80 more, rate opens the store
// page and asks again after 500 more, never ends it ("NeverRate" 1).
class Rater : public engine::Component {
public:
    static inline std::string AppID;
    static inline bool wasLoaded = false;
    static inline bool canshow = false;

    engine::ObjectHandle ratePanel;
    engine::Handle<engine::Button> rate;
    engine::Handle<engine::Button> later;
    engine::Handle<engine::Button> never;
    int count = 0;

    static void describe(engine::ComponentType::Builder<Rater>& type);

    void nevermethod();
    void latermethod();
    void ratemethod();
    // Plays the shared interface source with the clip it holds, when the
    // preference "sound" is 0.
    void makeSound();

protected:
    void start() override;
    void update() override;

private:
    void checkThreshold();
};
