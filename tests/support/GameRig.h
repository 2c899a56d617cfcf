#pragma once

#include "engine/core/Engine.h"

#include <filesystem>
#include <memory>

// An engine set up as the executable sets it up: the game's content, a fresh
// data folder, the game's own registration and frame hooks (app::Registration)
// and, unless asked otherwise, the test scenes and their components as the
// scenario runner adds them. Removes the data folder when it goes.
class GameRig {
public:
    enum class Content { Game, WithTests };

    explicit GameRig(Content content = Content::WithTests);
    ~GameRig();
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    engine::Engine& engine() { return *engine_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};
