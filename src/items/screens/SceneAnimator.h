#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

#include <string>

// Stand-in for the engine's animator, which has not landed yet: it plays
// states by name and records which state plays and how often it was started,
// which is all the item screens ask of an animator headless. Replace it with
// the engine's component once that exists.
class SceneAnimator : public engine::Component {
public:
    // The state the object starts in (scene data); "" for none.
    std::string defaultState;

    static void describe(engine::ComponentType::Builder<SceneAnimator>& type);

    // Starts `state` from its beginning.
    void play(const std::string& state);
    const std::string& currentState() const { return current_; }
    // How many times play() has started a state on this animator.
    int playCount() const { return plays_; }

protected:
    void awake() override;

private:
    std::string current_;
    int plays_ = 0;
};
