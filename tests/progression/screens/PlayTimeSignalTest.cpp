#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The executable on the play-time test scene, running far longer than the
// test waits; its output goes to `log`.
pid_t startGame(const fs::path& data, const fs::path& log)
{
    std::vector<std::string> args = {CASEROLL_EXECUTABLE,   "--headless",     "--data-dir",
                                     data.string(),         "--test-content", "--scene",
                                     "test_menu_play_time", "--seconds",      "1000000"};
    pid_t child = ::fork();
    if (child == 0) {
        int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return child;
}

std::string readAll(const fs::path& file)
{
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lets the game run for a moment, then stops it with `signal`; returns the
// wait status. The game logs its first line once its engine (and with it
// the signal handler) is up; the wait for it is bounded.
int runAndStop(const fs::path& data, const fs::path& log, int signal)
{
    pid_t child = startGame(data, log);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (readAll(log).find("[info]") == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::kill(child, signal);
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// "TotalGameTime" in the data folder's preferences, -1 when it is not stored.
double storedPlayTime(const fs::path& data)
{
    std::ifstream in(data / "preferences.json");
    if (!in)
        return -1;
    nlohmann::json preferences = nlohmann::json::parse(in, nullptr, false);
    if (!preferences.contains("TotalGameTime"))
        return -1;
    return preferences["TotalGameTime"]["float"].get<double>();
}

} // namespace

// SIGTERM is a quit: the tracker adds the run's time to the stored total
// before the last save, and the next run goes on from that total. SIGKILL
// gives no quit notice, so that run's time is lost.
TEST(PlayTimeSignalTest, ATerminatedRunSavesItsPlayTimeAndAKilledOneDoesNot)
{
    const fs::path dir = fs::temp_directory_path() / ("caseroll-play-time-" + std::to_string(::getpid()));
    const fs::path data = dir / "data", log = dir / "game.log";
    fs::remove_all(dir);
    fs::create_directories(data);

    int status = runAndStop(data, log, SIGTERM);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see " << log;
    const double first = storedPlayTime(data);
    EXPECT_GT(first, 0.0);

    status = runAndStop(data, log, SIGTERM);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see " << log;
    const double second = storedPlayTime(data);
    EXPECT_GT(second, first) << "the second run adds to the stored total";

    status = runAndStop(data, log, SIGKILL);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_DOUBLE_EQ(storedPlayTime(data), second) << "no quit notice, nothing saved";
    fs::remove_all(dir);
}
