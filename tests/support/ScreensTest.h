#pragma once

#include "engine/audio/RecorderAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/services/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class RecorderAudioBackend;
}

// Boots an engine on the game's content with a fresh data folder, the
// interface, audio and item-screen component types registered, a small
// catalog loaded and the audio recorded; frames last 0.1 s unless given.
class ScreensTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.1f;

    void SetUp() override;
    void TearDown() override;

    void step(int frames = 1, float deltaTime = kFrame);
    // An active interface element `name` (a RectTransform of 100 x 100)
    // under `parent`, or under a fresh root canvas when parent is null.
    engine::GameObject* element(const std::string& name, engine::GameObject* parent = nullptr);
    // Replaces the catalog with rows written as JSON objects.
    void loadCatalog(const std::string& rowsJson);

    std::filesystem::path dataDir_;
    std::unique_ptr<engine::LogCapture> log_;
    std::unique_ptr<engine::RecorderAudioBackend> audio_;
    std::unique_ptr<engine::Engine> engine_;
};

// The catalog rows most tests share: an "origin" case and box, skins of
// every rarity, a knife, a sticker, and a "nameless" skin.
extern const char* const kTestCatalog;
