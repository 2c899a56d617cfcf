/*
 * Runs the whole game through GameRunner::run and checks its exit code and what it writes to the
 * two streams. The fixture's run helper builds the command line, parses it and captures both
 * streams, so a test only names the options it is about. The cases cover the default scene, a
 * named one, an unknown one and content without a start scene.
 */
#include "app/runner/GameRunner.h"

#include "engine/services/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class GameRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder; leftovers under a reused id are removed next.
        folder_ = fs::temp_directory_path() / ("caseroll-runner-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "empty-content");
        engine::Log::setEchoToStderr(false);
    }
    void TearDown() override
    {
        engine::Log::setEchoToStderr(true);
        fs::remove_all(folder_);
    }

    struct Run {
        int code;
        std::string out, err;
    };
    Run run(std::vector<std::string> args)
    {
        // Two headless frames keep each run short, and the data folder stays inside the temporary
        // one. The test's own options follow these.
        args.insert(args.begin(), {"--headless", "--frames", "2", "--data-dir", (folder_ / "data").string()});
        std::string error;
        std::optional<app::CommandLine> options = app::CommandLine::parse(args, error);
        EXPECT_TRUE(options) << error;
        std::ostringstream out, err;
        // -1 stands for a list that did not parse, so it cannot pass for the 0 or 2 that the tests
        // expect.
        int code = options ? app::GameRunner::run(*options, out, err) : -1;
        return {code, out.str(), err.str()};
    }

    fs::path folder_;
};

} // namespace

TEST_F(GameRunnerTest, KeepsTheFirstSceneUnlessTheCommandLineNamesOne)
{
    // Options besides --scene (a data folder here) leave the first scene in place.
    Run first = run({});
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.out.find(std::string("of scene ") + app::GameRunner::kFirstScene), std::string::npos) << first.out;

    Run named = run({"--test-content", "--scene", "test_core_basic"});
    EXPECT_EQ(named.code, 0) << named.err;
    EXPECT_NE(named.out.find("of scene test_core_basic"), std::string::npos) << named.out;

    Run unknown = run({"--scene", "no_such_scene"});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.err.find("there is no scene \"no_such_scene\""), std::string::npos) << unknown.err;
}

TEST_F(GameRunnerTest, ARunWithoutAStartSceneSaysSo)
{
    // An empty content folder is not a failure: the run ends with 0, notes the lack of a start
    // scene on the error stream and reports "with no scene" on the other.
    Run bare = run({"--content", (folder_ / "empty-content").string()});
    EXPECT_EQ(bare.code, 0) << bare.err;
    EXPECT_NE(bare.err.find("no start scene"), std::string::npos) << bare.err;
    EXPECT_NE(bare.out.find("with no scene"), std::string::npos) << bare.out;
}
