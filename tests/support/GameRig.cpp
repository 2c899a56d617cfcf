/*
 * Builds the game's engine over a data folder of its own and takes both down again. Component
 * types and the configuration are settled before the engine is created from them, and the game's
 * hooks are installed on the finished engine.
 */
#include "support/GameRig.h"

#include "app/registration/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/services/Log.h"
#include "fixtures/Fixtures.h"

#include <atomic>
#include <string>

#include <unistd.h>

GameRig::GameRig(Content content)
{
    static std::atomic<int> counter{0};
    dataDir_ = std::filesystem::temp_directory_path() /
               ("caseroll-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataDir_);
    engine::Log::setEchoToStderr(false);
    engine::ComponentRegistry& registry = engine::ComponentRegistry::instance();
    app::Registration::registerComponents(registry);
    engine::Engine::Config config;
    config.contentPath = CASEROLL_CONTENT_DIR;
    config.dataPath = dataDir_;
    if (content == Content::WithTests)
        fixtures::Fixtures::addTestContent(registry, config);
    engine_ = std::make_unique<engine::Engine>(config);
    app::Registration::install(*engine_);
}

GameRig::~GameRig()
{
    // The engine goes first, while its data folder still exists.
    engine_.reset();
    engine::Log::setEchoToStderr(true);
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}
