#include "items/InventoryItem.h"
#include "store/SaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string kContainer = "7origin_case";

// The executable run as a child on the data folder `data`, its output in
// `log`. Returns the child's id.
pid_t startGame(const fs::path& data, const fs::path& log, const std::vector<std::string>& options)
{
    std::vector<std::string> args = {CASEROLL_EXECUTABLE, "--headless", "--data-dir", data.string()};
    args.insert(args.end(), options.begin(), options.end());
    // Emptied before the fork, so a child killed before it writes never
    // shows the previous child's output.
    std::ofstream(log, std::ios::trunc).close();
    pid_t child = ::fork();
    if (child == 0) {
        int out = ::open(log.c_str(), O_WRONLY | O_APPEND, 0644);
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

int waitFor(pid_t child)
{
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

std::string readAll(const fs::path& file)
{
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> storedKeys(const fs::path& data)
{
    Orlindel::Tallybook::SaveFile store("inventory", data.string());
    EXPECT_TRUE(store.IsOpen());
    std::vector<std::string> keys = store.GetKeys().value_or(std::vector<std::string>{});
    for (const std::string& key : keys)
        EXPECT_TRUE(store.Get<InventoryItem>(key).has_value()) << "every stored record reads back: " << key;
    return {keys.begin(), keys.end()};
}

void storeContainer(const fs::path& data)
{
    Orlindel::Tallybook::SaveFile store("inventory", data.string());
    ASSERT_TRUE(store.IsOpen());
    store.Set(kContainer, InventoryItem(false, true, false, false, "origin", 0, std::string("c"), std::string("case"),
                                        std::string("origin"), 1, 1));
}

bool setAside(const fs::path& data)
{
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            return true;
    return false;
}

} // namespace

// The executable opens cases on real files and is killed at random moments,
// before, during and after the roll, with SIGKILL or SIGTERM. After each stop
// the save file holds the container or its prize, never both and never
// neither, and the game starts again on the same files.
TEST(RouletteKillTest, AKilledOpeningLeavesTheContainerOrItsPrize)
{
    const fs::path dir = fs::temp_directory_path() / ("caseroll-roulette-kill-" + std::to_string(::getpid()));
    const fs::path data = dir / "data";
    fs::remove_all(dir);
    fs::create_directories(data);
    const fs::path log = dir / "game.log";
    const std::vector<std::string> opening = {"--scenario", CASEROLL_KILL_SCENARIO};

    // When, in a whole opening here, the prize is stored and the strip
    // rests, so most kills can be aimed at the roll between the two.
    storeContainer(data);
    const auto begun = std::chrono::steady_clock::now();
    auto since = [&begun] {
        return static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun).count());
    };
    pid_t calibration = startGame(data, log, opening);
    int stored = -1, rested = -1;
    for (int status = 0; ::waitpid(calibration, &status, WNOHANG) == 0;) {
        const std::string output = readAll(log);
        if (stored < 0 && output.find("[info] Roulete: stored the prize") != std::string::npos)
            stored = since();
        if (rested < 0 && output.find("[info] Roulete: the strip rests") != std::string::npos)
            rested = since();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const int whole = since();
    ASSERT_GE(stored, 0) << readAll(log);
    rested = std::max(rested < 0 ? whole : rested, stored + 1);
    std::set<std::string> before = storedKeys(data);
    ASSERT_EQ(before.count(kContainer), 0u);
    ASSERT_EQ(before.size(), 1u) << "one prize";

    std::mt19937 random(20261227);
    // One round in six is stopped at a random moment up to the click, one
    // after the rest; the others a random moment into the roll, counted from
    // when the child logs the stored prize, so a busy machine still hits it.
    const int roll = rested - stored;
    auto stopAt = [&](int round, pid_t child) {
        const int kind = round % 6;
        if (kind == 0 || kind == 5) {
            const int at = kind == 0 ? std::uniform_int_distribution<int>(0, stored)(random)
                                     : std::uniform_int_distribution<int>(rested, whole + 20)(random);
            std::this_thread::sleep_for(std::chrono::milliseconds(at));
            return;
        }
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        auto running = [child] {
            siginfo_t info{};
            return ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
        };
        while (readAll(log).find("[info] Roulete: stored the prize") == std::string::npos && running() &&
               std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, roll / 2)(random)));
    };
    int midRoll = 0, beforeClick = 0, afterRest = 0;
    const int rounds = 36;
    for (int round = 0; round < rounds; ++round) {
        const int signal = round % 2 == 0 ? SIGKILL : SIGTERM;
        SCOPED_TRACE("round " + std::to_string(round) + (signal == SIGKILL ? ", SIGKILL" : ", SIGTERM"));
        storeContainer(data);
        before.insert(kContainer);
        pid_t child = startGame(data, log, opening);
        stopAt(round, child);
        ::kill(child, signal);
        const int status = waitFor(child);
        const std::string output = readAll(log);

        const std::set<std::string> after = storedKeys(data);
        std::vector<std::string> added;
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
        const bool container = after.count(kContainer) != 0;
        std::set<std::string> earlier = before;
        earlier.erase(kContainer);
        EXPECT_TRUE(std::includes(after.begin(), after.end(), earlier.begin(), earlier.end())) << "earlier prizes stay";
        EXPECT_EQ(after.size(), before.size()) << "the container, or one prize in its place";
        EXPECT_TRUE(container ? added.empty() : added.size() == 1u) << "container " << container << ", "
                                                                    << added.size() << " new keys";
        EXPECT_FALSE(setAside(data)) << "no damaged file set aside";
        EXPECT_TRUE(WIFSIGNALED(status) || WIFEXITED(status));

        const bool rested = output.find("[info] Roulete: the strip rests") != std::string::npos;
        if (rested) {
            EXPECT_FALSE(container) << "a prize that rested was stored:\n" << output;
        }
        beforeClick += container ? 1 : 0;
        midRoll += !container && !rested ? 1 : 0;
        afterRest += rested ? 1 : 0;
        before = after;
        before.erase(kContainer);
        if (container) {
            // The next round stores it again: one container at a time.
            Orlindel::Tallybook::SaveFile store("inventory", data.string());
            store.Delete(kContainer);
        }
    }
    std::cout << "opening: prize stored at " << stored << " ms, rest at " << rested << " ms, end at " << whole
              << " ms; kills: " << beforeClick << " before the click, " << midRoll << " mid-roll, " << afterRest
              << " after the rest\n";
    EXPECT_GE(midRoll, rounds / 4) << "most kills land while the strip rolls";

    // The game starts normally on the files the kills left: its first scene,
    // then a quit by SIGTERM at the end of a frame.
    pid_t game = startGame(data, log, {"--seconds", "2"});
    const int status = waitFor(game);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readAll(log);
    EXPECT_EQ(readAll(log).find("[error]"), std::string::npos) << readAll(log);
    const std::set<std::string> started = storedKeys(data);
    EXPECT_TRUE(std::includes(started.begin(), started.end(), before.begin(), before.end()))
        << "every prize is still there (the menu adds its first-run gifts)";
    fs::remove_all(dir);
}
