/*
 * Sets up and takes down what an online test runs in: a scratch data folder, a log capture, a
 * loopback server if asked for, and an engine. The server has to exist before the engine, whose
 * settings contain its URL.
 */
#include "OnlineFixture.h"

#include "engine/services/Log.h"
#include "engine/services/Settings.h"

#include <atomic>
#include <unistd.h>

namespace online::test {

OnlineFixture::OnlineFixture(Backing backing) : backing(backing)
{
    // The counter separates fixtures within one process and the process id separates processes, so
    // no two running fixtures share a folder.
    static std::atomic<int> counter{0};
    dataDir = std::filesystem::temp_directory_path() /
              ("caseroll-online-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataDir);
    engine::Log::setEchoToStderr(false);
    log = std::make_unique<engine::LogCapture>();
    if (backing == Backing::Rest)
        server = std::make_unique<LoopbackServer>();
    engine::Engine::Config config;
    config.contentPath = CASEROLL_CONTENT_DIR;
    config.dataPath = dataDir;
    if (server) {
        config.settingOverrides = {"database.endpoint=" + server->url(), std::string("database.authToken=") + kToken,
                                   std::string("database.etagHeader=") + LoopbackServer::kEtagHeader};
    }
    engine = std::make_unique<engine::Engine>(config);
    Database::closeAll();
}

OnlineFixture::~OnlineFixture()
{
    // Databases are closed while the engine and server still exist, and the log capture goes after
    // both so that it can still record their shutdown.
    Database::closeAll();
    engine.reset();
    server.reset();
    log.reset();
    engine::Log::setEchoToStderr(true);
    std::filesystem::remove_all(dataDir);
}

Result OnlineFixture::await(const Future& future)
{
    EXPECT_TRUE(future.wait(std::chrono::seconds(15))) << "the call did not finish";
    return future.result();
}

void OnlineFixture::step(int frames)
{
    for (int i = 0; i < frames; ++i)
        engine->step(0.1f);
}

} // namespace online::test
