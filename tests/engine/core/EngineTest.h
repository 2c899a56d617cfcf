#pragma once

#include "Recorder.h"

#include "engine/core/Engine.h"
#include "engine/services/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Boots an engine on the test content (tests/engine/core/content) with a
// fresh data folder, with the test component types registered, and steps
// frames of 0.1 s.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.1f;

    void SetUp() override;
    void TearDown() override;

    void step(int frames = 1);
    // Loads a scene by name and steps the frame that carries the load out.
    void loadScene(const std::string& name);
    // The journal since the last clear, then clears it.
    std::vector<std::string> takeJournal();

    // A live object at the root of the active scene with a Recorder labelled `label`.
    engine::GameObject* makeRecorded(const std::string& label, engine::GameObject* parent = nullptr);

    std::filesystem::path dataDir_;
    std::unique_ptr<engine::LogCapture> log_;
    std::unique_ptr<engine::Engine> engine_;
};
