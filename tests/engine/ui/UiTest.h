#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "support/TestContent.h"
#include "engine/services/LogCapture.h"

namespace engine {
class RectTransform;
}

// Boots an engine on a throw-away content folder with every toolkit type
// registered and every toolkit hook installed; the screen is 540 x 960.
class UiTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override;
    void TearDown() override;

    void step(int frames = 1);

    // A root canvas (one unit per pixel) named `name`.
    engine::GameObject* makeCanvas(const std::string& name, int sortingOrder = 0);
    // An element of `size` whose centre sits `position` from the parent's centre.
    engine::GameObject* makeElement(const std::string& name, engine::GameObject* parent, glm::vec2 size,
                                    glm::vec2 position = {0, 0});
    // The same with an Image that takes taps.
    engine::GameObject* makeImage(const std::string& name, engine::GameObject* parent, glm::vec2 size,
                                  glm::vec2 position = {0, 0});

    std::unique_ptr<TestContent> content_;
    std::unique_ptr<engine::LogCapture> log_;
    std::unique_ptr<engine::Engine> engine_;
};
