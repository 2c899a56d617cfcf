#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "engine/services/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using engine::Preferences;

namespace {

std::filesystem::path freshFolder(const char* name)
{
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("caseroll-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

TEST(PreferencesTest, TypedReadsGiveTheDefaultForAnotherType)
{
    Preferences prefs;
    prefs.setInt("sound", 1);
    prefs.setFloat("gold", 12.5f);
    prefs.setString("nick", "anna");
    EXPECT_EQ(prefs.getInt("sound"), 1);
    EXPECT_FLOAT_EQ(prefs.getFloat("sound", -1.0f), -1.0f);
    EXPECT_EQ(prefs.getString("gold", "none"), "none");
    EXPECT_EQ(prefs.getInt("missing", 7), 7);
    prefs.setFloat("sound", 2.0f); // a later write of another type replaces the value
    EXPECT_EQ(prefs.getInt("sound", -1), -1);
    EXPECT_TRUE(prefs.hasKey("nick"));
    prefs.deleteKey("nick");
    EXPECT_FALSE(prefs.hasKey("nick"));
    prefs.deleteAll();
    EXPECT_FALSE(prefs.hasKey("gold"));
}

TEST(PreferencesTest, CountersRiseFromWhatTheKeyHolds)
{
    Preferences prefs;
    prefs.setInt("ActionsMaded", 4);
    prefs.setString("NormalActions", "4");
    prefs.setInt("near_top", 2147483646);
    struct Case {
        const char* key;
        int amount;
        int expected;
    };
    const Case cases[] = {
        {"ActionsMaded", 1, 5},            // an int counts on
        {"missing", 1, 1},                 // a missing key counts from 0
        {"NormalActions", 1, 1},           // so does one of another type, which becomes an int
        {"ActionsMaded", 10, 15},          // by more than one
        {"ActionsMaded", -20, -5},         // and down
        {"near_top", 5, 2147483647},       // stops at the int range instead of wrapping
        {"near_top", -2147483647, 0},
    };
    for (const Case& c : cases) {
        const unsigned long changes = prefs.changeCount();
        EXPECT_EQ(prefs.increment(c.key, c.amount), c.expected) << c.key;
        EXPECT_EQ(prefs.getInt(c.key, -99), c.expected) << c.key;
        EXPECT_EQ(prefs.changeCount(), changes + 1) << c.key;
    }
    EXPECT_TRUE(prefs.dirty());
}

TEST(PreferencesTest, SavedValuesReadBackExactly)
{
    auto dir = freshFolder("prefs-roundtrip");
    auto file = dir / "preferences.json";
    {
        Preferences prefs;
        prefs.open(file);
        prefs.setFloat("gold", 0.1f);
        prefs.setFloat("coins", 123456.78f);
        prefs.setInt("6394512345678901234", 1);
        prefs.setString("text", "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \"quoted\"");
        EXPECT_TRUE(prefs.dirty());
        prefs.saveIfDirty();
        EXPECT_FALSE(prefs.dirty());
        EXPECT_TRUE(prefs.flush());
    }
    Preferences again;
    again.open(file);
    EXPECT_EQ(again.getFloat("gold"), 0.1f);
    EXPECT_EQ(again.getFloat("coins"), 123456.78f);
    EXPECT_EQ(again.getInt("6394512345678901234"), 1);
    EXPECT_EQ(again.getString("text"), "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \"quoted\"");
    std::filesystem::remove_all(dir);
}

TEST(PreferencesTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty)
{
    auto dir = freshFolder("prefs-damaged");
    auto file = dir / "preferences.json";
    { std::FILE* f = std::fopen(file.c_str(), "wb"); std::fputs("{\"gold\": {\"float\": 1", f); std::fclose(f); }
    engine::LogCapture capture;
    Preferences prefs;
    prefs.open(file);
    EXPECT_FALSE(prefs.hasKey("gold"));
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir / "preferences.json.broken"));
    std::filesystem::remove_all(dir);
}

// A child saves ever larger stores in a loop and is killed at a random
// moment; whatever is on disk must be one whole save, never a broken file.
// The child reports its first save, so a slow machine or a sanitizer build
// still kills it in the middle of its saves rather than before them. The
// saves are made on the child's own thread, or asked of the writer thread
// as fast as the child can ask.
TEST(PreferencesTest, AProcessKilledMidSaveLeavesAWholeFile)
{
    for (const bool inBackground : {false, true}) {
        SCOPED_TRACE(inBackground ? "background writes" : "writes on the caller's thread");
        auto dir = freshFolder("prefs-kill");
        auto file = dir / "preferences.json";
        for (int round = 0; round < 12; ++round) {
            int saved[2];
            ASSERT_EQ(::pipe(saved), 0);
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(saved[0]);
                Preferences prefs;
                prefs.open(file);
                for (int i = 0;; ++i) {
                    prefs.setInt("counter", i);
                    prefs.setString("padding" + std::to_string(i % 200), std::string(200, 'x'));
                    if (inBackground)
                        prefs.saveSoon();
                    else
                        prefs.save();
                    if (i == 0) {
                        prefs.flush();
                        [[maybe_unused]] ssize_t written = ::write(saved[1], "s", 1);
                        ::close(saved[1]);
                    }
                }
            }
            ::close(saved[1]);
            char byte = 0;
            EXPECT_EQ(::read(saved[0], &byte, 1), 1) << "round " << round << ": the child saved nothing";
            ::close(saved[0]);
            ::usleep(500 + 1500 * round);
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);

            std::optional<std::string> text = engine::Resources::readFile(file);
            if (!text)
                continue; // killed before the first rename
            nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
            ASSERT_FALSE(doc.is_discarded()) << "round " << round;
            ASSERT_TRUE(doc.contains("counter"));
        }
        EXPECT_TRUE(std::filesystem::exists(file)) << "no round got as far as one save";
        std::filesystem::remove_all(dir);
    }
}

namespace {

// "counter" as the file holds it, -1 when the file or the key is missing.
int counterOnDisk(const std::filesystem::path& file)
{
    std::optional<std::string> text = engine::Resources::readFile(file);
    if (!text)
        return -1;
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.contains("counter"))
        return -1;
    return doc["counter"]["int"].get<int>();
}

} // namespace

// However the asks for background writes come, the file ends with the last
// values, whether the caller waits for the writes, closes the store or
// destroys it (the quit).
TEST(PreferencesTest, TheNewestValuesReachTheFileAfterABurstOfBackgroundSaves)
{
    enum class End { Flush, Close, Destroy };
    for (const End end : {End::Flush, End::Close, End::Destroy}) {
        SCOPED_TRACE(static_cast<int>(end));
        auto dir = freshFolder("prefs-burst");
        auto file = dir / "preferences.json";
        {
            Preferences prefs;
            prefs.open(file);
            for (int i = 0; i <= 2000; ++i) {
                prefs.setInt("counter", i);
                prefs.saveSoon();
            }
            prefs.setString("last", "set after the last ask");
            prefs.saveIfDirty();
            if (end == End::Flush) {
                EXPECT_TRUE(prefs.flush());
                EXPECT_FALSE(prefs.dirty());
                EXPECT_EQ(counterOnDisk(file), 2000);
            } else if (end == End::Close) {
                prefs.close();
                EXPECT_EQ(counterOnDisk(file), 2000);
            }
        }
        EXPECT_EQ(counterOnDisk(file), 2000);
        Preferences again;
        again.open(file);
        EXPECT_EQ(again.getString("last"), "set after the last ask");
        std::filesystem::remove_all(dir);
    }
}

// A background write that cannot be made leaves the old file whole, is
// logged and reported by flush, and keeps the store dirty, so the next
// frame's ask writes the values once the obstacle is gone.
TEST(PreferencesTest, AFailedBackgroundWriteKeepsTheOldFileAndIsRetried)
{
    auto dir = freshFolder("prefs-failed");
    auto file = dir / "preferences.json";
    Preferences prefs;
    prefs.open(file);
    prefs.setInt("counter", 1);
    ASSERT_TRUE(prefs.save());

    // The temporary file's place is taken by a folder, so no write can begin.
    std::filesystem::create_directory(dir / "preferences.json.tmp");
    engine::LogCapture capture;
    prefs.setInt("counter", 2);
    prefs.saveIfDirty();
    EXPECT_FALSE(prefs.flush());
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(prefs.dirty()) << "the failed write is not taken for a save";
    EXPECT_EQ(counterOnDisk(file), 1);

    std::filesystem::remove(dir / "preferences.json.tmp");
    prefs.saveIfDirty();
    EXPECT_TRUE(prefs.flush());
    EXPECT_EQ(counterOnDisk(file), 2);
    std::filesystem::remove_all(dir);
}

// A save on the caller's thread while background writes are asked for is
// never overwritten by an older background write.
TEST(PreferencesTest, ASaveOnTheCallersThreadIsNotUndoneByABackgroundOne)
{
    auto dir = freshFolder("prefs-mixed");
    auto file = dir / "preferences.json";
    Preferences prefs;
    prefs.open(file);
    for (int i = 0; i < 200; ++i) {
        prefs.setInt("counter", i);
        prefs.saveSoon();
        if (i % 50 == 49) {
            ASSERT_TRUE(prefs.save());
            EXPECT_EQ(counterOnDisk(file), i) << "on disk once save returns";
        }
    }
    EXPECT_TRUE(prefs.flush());
    EXPECT_EQ(counterOnDisk(file), 199);
    std::filesystem::remove_all(dir);
}
