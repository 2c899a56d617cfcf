#pragma once

#include "support/GameRig.h"

#include "engine/services/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
class GameObject;
class Preferences;
} // namespace engine

// The game as the executable sets it up (GameRig), driven in its own terms:
// scenes loaded by name, frames of 0.1 s, taps through the hit test, objects
// of the active scene found by path. Closes the inventory and the
// preferences when it goes.
class GameSceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.1f;

    ~GameSceneTest() override;

    // Loads `name` alone and runs three frames.
    void load(const std::string& name);
    void step(int frames = 1, float deltaTime = kFrame);
    // Taps the object at `path` as a player would, then runs two frames.
    void tap(const std::string& path);
    // The object at `path` in the active scene; a failure when there is none.
    engine::GameObject* find(const std::string& path);
    // The text of the object's Text, or a marker naming the path.
    std::string textAt(const std::string& path);
    bool active(const std::string& path);
    // Every error logged so far is a failure.
    void expectNoErrors();
    static engine::Preferences& prefs();

    engine::LogCapture log;
    GameRig rig;
};
