// Two devices, each its own process with its own data folder, against one
// loopback server. A device is this test program run again on the hidden
// test Device.DISABLED_Run, told its part through the environment.
#include "OnlineScreensTest.h"

#include "progression/TovrinAnalytics.h"
#include "progression/TovrinController.h"

#include "online/Database.h"

#include "engine/core/GameObject.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using online::Json;
using online::StoredJson;

namespace {

std::string env(const char* name)
{
    // getenv gives null for an unset variable, and building a string from null is undefined, so an
    // unset variable is turned into an empty string.
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The device side.
class Device : public OnlineScreensTest {};

// The DISABLED_ prefix keeps ordinary runs from starting this test; start() asks for it by name
// and switches disabled tests on. The role check catches a run by hand, where no settings are
// present.
TEST_F(Device, DISABLED_Run)
{
    std::string role = env("CASEROLL_DEVICE_ROLE");
    ASSERT_FALSE(role.empty()) << "run only by TwoDevices";
    useServerAt(env("CASEROLL_DEVICE_SERVER"));
    std::string result;
    if (role == "create") {
        InventoryItem ak = weaponItem(5, "akr", "Worm");
        InventoryItem box = containerItem(6, "origin", true);
        store(ak);
        store(box);
        openCreation({ak, box});
        create(env("CASEROLL_DEVICE_CODE"));
        // The result is what remains in this device's storage after the creation. Both items went
        // into the code, so 0 is the good outcome.
        result = std::to_string(storedCount());
    } else if (role == "redeem") {
        redeem(env("CASEROLL_DEVICE_CODE"));
        result = std::to_string(storedCount());
    } else if (role == "count") {
        element("online")->addComponent<TovrinController>();
        step(2);
        for (int i = 0; i < 50; ++i)
            TovrinAnalytics::SaveStatistic("NewStats", "OddsIncreased");
        // This read is issued after the 50 counts and waited for, so the process does not report
        // and exit while they may still be on their way. If no answer comes in 60 s the assertion
        // leaves the test before a result is written.
        online::Future barrier = online::Database::defaultInstance()->root().child("x").get();
        ASSERT_TRUE(barrier.wait(std::chrono::seconds(60)));
        result = "counted";
    }
    std::ofstream(env("CASEROLL_DEVICE_RESULT")) << result;
}

// The test side.
class TwoDevices : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps two test runs on one machine apart. Ids get reused, so a folder
        // left by an earlier run is removed before the new one is made.
        folder_ = std::filesystem::temp_directory_path() / ("caseroll-devices-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Starts a device process; its result file is read by finish().
    pid_t start(const std::string& role, const std::string& code)
    {
        // The counter gives each device of a test its own file, result-0, result-1 and so on, so
        // devices running at once do not overwrite each other.
        std::string resultFile = (folder_ / ("result-" + std::to_string(devices_++))).string();
        std::vector<std::string> settings = {"CASEROLL_DEVICE_ROLE=" + role, "CASEROLL_DEVICE_SERVER=" + server_.url(),
                                             "CASEROLL_DEVICE_CODE=" + code, "CASEROLL_DEVICE_RESULT=" + resultFile};
        // These are bare pointers into the inherited environment and into settings, so settings
        // must stay alive and unchanged until posix_spawn returns. From then on the child has its
        // own copy. The argv array below depends on args in the same way.
        std::vector<char*> environment;
        for (char** entry = environ; *entry; ++entry)
            environment.push_back(*entry);
        for (std::string& setting : settings)
            environment.push_back(setting.data());
        // posix_spawn gets no lengths: both arrays have to end with a null pointer.
        environment.push_back(nullptr);
        // The link /proc/self/exe leads to the running test binary whatever the working directory
        // is. It exists on Linux, which ties these tests to that platform.
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::vector<std::string> args = {self, "--gtest_filter=Device.DISABLED_Run", "--gtest_also_run_disabled_tests"};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environment.data()), 0);
        results_[pid] = resultFile;
        return pid;
    }
    // Waits (at most 90 s) for the device and gives its result.
    std::string finish(pid_t pid)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the device is still running, so the loop can watch
        // the deadline between polls. On a timeout the device is killed and then waited for
        // without WNOHANG, which reaps it so that no zombie stays behind.
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                ADD_FAILURE() << "a device did not finish";
                return "";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Both checks are needed: a device ended by a signal has no exit code to compare, and a
        // device with a failed assertion exits normally but with a code other than 0.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a device failed";
        std::ifstream in(results_[pid]);
        std::string result;
        in >> result;
        return result;
    }
    void seedCode(const std::string& code, int count)
    {
        // The code and count are pasted into the JSON unescaped, so a code must not contain quotes
        // or backslashes. Each seeded code carries one item, so a successful redemption shows up
        // as a stored count of 1, and the sum over devices is the number of redemptions granted.
        server_.put("PromoCodes/Promocodes/" + code,
                    StoredJson::parse(R"({"countOfActivations":)" + std::to_string(count) +
                                      R"(,"promocodename":")" + code +
                                      R"(","items":{"0":{"gun_name":"usp","skin_name":"Fiend"}}})"));
    }
    // A device that left no result counts as -1 and not as 0, so it upsets the expected sum: one
    // grant plus one silent device makes 0, not 1. Text that is not a number makes stoi throw.
    static int asInt(const std::string& text) { return text.empty() ? -1 : std::stoi(text); }

    online::test::LoopbackServer server_;
    std::filesystem::path folder_;
    std::map<pid_t, std::string> results_;
    int devices_ = 0;
};

TEST_F(TwoDevices, ACodeCreatedOnOneIsRedeemedOnTheOther)
{
    // Calling finish() directly on start() runs the devices strictly one after another. The code
    // is typed as gift but stored as GIFT, and the last redeemer types it in lower case again, so
    // its 0 comes from a used-up code and not from the spelling.
    EXPECT_EQ(finish(start("create", "gift")), "0") << "the items leave the creator";
    ASSERT_TRUE(server_.node("PromoCodes/Promocodes/GIFT").is_object());
    EXPECT_EQ(finish(start("redeem", "GIFT")), "2") << "and arrive on the redeemer";
    EXPECT_TRUE(server_.node("PromoCodes/Promocodes").is_null()) << "the one-use code is gone";
    EXPECT_EQ(finish(start("redeem", "gift")), "0") << "a third device gets nothing";
}

TEST_F(TwoDevices, TwoRedemptionsOfAOneUseCodeAtOnceGrantOnce)
{
    seedCode("ONCE", 1);
    // Slower answers stretch the time between a device's read and its write, so that the two
    // processes, both started before either is waited for, are likely to overlap. Whichever wins,
    // the results must add up to 1.
    server_.delayEach(30);
    pid_t first = start("redeem", "ONCE");
    pid_t second = start("redeem", "ONCE");
    int granted = asInt(finish(first)) + asInt(finish(second));
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(server_.node("PromoCodes/Promocodes").is_null());
}

TEST_F(TwoDevices, TwoClientsCounting50TimesEachEndAt100)
{
    pid_t first = start("count", "");
    pid_t second = start("count", "");
    EXPECT_EQ(finish(first), "counted");
    EXPECT_EQ(finish(second), "counted");
    // Both processes raise the same number, 2 x 50 = 100. A plain read followed by a write would
    // lose counts whenever the two interleave, and the total would fall short.
    EXPECT_EQ(server_.node("NewStats/OddsIncreased"), StoredJson(100));
}

TEST_F(TwoDevices, ServerFaultsNeitherLoseNorDuplicateItems)
{
    // Four devices redeem a code of three while writes fail, connections
    // drop before or after the write lands and conditional writes conflict.
    seedCode("FAULTS", 3);
    server_.failWrites(1);
    server_.dropBeforeWrite(1);
    server_.dropAfterWrite(1);
    server_.conflictNext(3);
    std::vector<pid_t> devices;
    for (int i = 0; i < 4; ++i)
        devices.push_back(start("redeem", "FAULTS"));
    int granted = 0;
    for (pid_t device : devices)
        granted += asInt(finish(device));
    StoredJson left = server_.node("PromoCodes/Promocodes/FAULTS/countOfActivations");
    // The whole code disappears once its last activation is used, so a null node means that 0 are
    // left. How many devices get through the faults is not fixed: 2 granted with 1 left is as good
    // as 3 with 0.
    int remaining = left.is_null() ? 0 : left.get<int>();
    EXPECT_EQ(granted + remaining, 3) << "every redemption taken is one item granted";
    // The faults are spent: further devices take what is left, and no more.
    for (int i = 0; i < remaining + 1; ++i)
        granted += asInt(finish(start("redeem", "FAULTS")));
    EXPECT_EQ(granted, 3);
    EXPECT_TRUE(server_.node("PromoCodes/Promocodes").is_null());

    // A creation whose answer is lost after the write landed still gives
    // its items exactly once.
    server_.dropAfterWrite(1);
    EXPECT_EQ(finish(start("create", "LOSTANSWER")), "0");
    EXPECT_TRUE(server_.node("PromoCodes/Promocodes/LOSTANSWER").is_object());
}

} // namespace
