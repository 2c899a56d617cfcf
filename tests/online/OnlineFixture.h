#pragma once

#include "LoopbackServer.h"

#include "online/Database.h"

#include "engine/core/Engine.h"
#include "engine/services/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace online::test {

enum class Backing { Local, Rest };

// Boots an engine on the game's content with a fresh data folder. With
// Backing::Rest a loopback server runs and "database.endpoint" points at it
// (token "secret+token/1", the server's entity-tag header).
class OnlineFixture {
public:
    static constexpr const char* kToken = "secret+token/1";

    explicit OnlineFixture(Backing backing);
    ~OnlineFixture();

    // The endpoint's database.
    std::shared_ptr<Database> database() const { return Database::endpointInstance(); }
    // Waits for the call (at most 15 s) and gives its outcome.
    static Result await(const Future& future);
    // Steps frames of 0.1 s.
    void step(int frames = 1);

    Backing backing;
    std::filesystem::path dataDir;
    std::unique_ptr<engine::LogCapture> log;
    std::unique_ptr<LoopbackServer> server;
    std::unique_ptr<engine::Engine> engine;
};

} // namespace online::test
