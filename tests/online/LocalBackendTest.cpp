/*
 * Exercises the file-backed store on a real folder on disk. Most tests open a Database over a
 * LocalBackend, wait for the Future of each call, and then compare the returned Snapshot with the
 * raw text of the file. The kill test skips Database and drives the backend directly from a forked
 * child. The fixture empties the folder before and after each test, so a test sees only the files
 * it makes itself.
 */
#include "online/Database.h"
#include "online/LocalBackend.h"

#include "engine/services/LogCapture.h"

#include <gmock/gmock.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace online;

namespace {

class LocalBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time apart. Ids are reused, so
        // the folder is cleared first in case a killed run left one behind.
        folder_ = std::filesystem::temp_directory_path() / ("caseroll-online-local-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // A missing file gives an empty string, which then fails to parse as JSON instead of passing
    // for an empty tree.
    std::string fileText() const
    {
        std::ifstream in(folder_ / LocalBackend::kFileName, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static Result await(const Future& future)
    {
        // ASSERT_TRUE would not compile here, since it needs a function returning void. A wait
        // that runs out is therefore recorded as a failure and the test goes on.
        EXPECT_TRUE(future.wait());
        return future.result();
    }

    std::filesystem::path folder_;
};

TEST_F(LocalBackendTest, WritesAreInTheFileWhenTheyComplete)
{
    auto database = Database::open(std::make_unique<LocalBackend>(folder_), "local");
    Reference entry = database->root().child("Leaders").child("Global").child("Gold").child("000000000001");
    ASSERT_TRUE(await(entry.setRawJson(R"({"id":"000000000001","nickname":"A","icon":1,"count_of_need":5})")).ok);
    // The file is read while the database is still open, so a write that reached the disk only on
    // closing would fail here.
    EXPECT_EQ(StoredJson::parse(fileText())["Leaders"]["Global"]["Gold"]["000000000001"]["count_of_need"], 5);
    database.reset();

    auto reopened = Database::open(std::make_unique<LocalBackend>(folder_), "local");
    EXPECT_EQ(await(reopened->root().child("Leaders").child("Global").child("Gold").get()).snapshot.children().size(),
              1u);
}

TEST_F(LocalBackendTest, ADamagedFileIsSetAsideAndTheTreeStartsEmpty)
{
    {
        // The inner block closes the stream, which flushes the text before the backend opens it.
        // The text stops where the value of GIFT should begin, with three braces still open.
        std::ofstream out(folder_ / LocalBackend::kFileName, std::ios::binary);
        out << R"({"PromoCodes": {"Promocodes": {"GIFT": )";
    }
    engine::LogCapture log;
    auto database = Database::open(std::make_unique<LocalBackend>(folder_), "local");
    EXPECT_FALSE(await(database->root().get()).snapshot.exists());
    EXPECT_TRUE(log.hasFragment(engine::LogLevel::Warning, "is damaged; moved aside to online-local.json.damaged-"));
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        // Only the start of the name is compared because the rest is not fixed here. The count
        // afterwards requires exactly one such file.
        if (entry.path().filename().string().starts_with("online-local.json.damaged-")) {
            ++aside;
            std::ifstream in(entry.path());
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_THAT(text, ::testing::HasSubstr("GIFT")) << "the damaged file is kept as it was";
        }
    }
    EXPECT_EQ(aside, 1);
    ASSERT_TRUE(await(database->root().child("a").set(Json(1))).ok);
    // The whole text is compared, so nothing of the damaged tree may come back with the first
    // save.
    EXPECT_EQ(fileText(), R"({"a":1})");
}

TEST_F(LocalBackendTest, AHandMadeFileIsReadByTheValueRules)
{
    {
        std::ofstream out(folder_ / LocalBackend::kFileName, std::ios::binary);
        out << R"({"PromoCodes": {"Promocodes": {"GIFT": {"countOfActivations": 1, "gone": null,)"
               R"( "items": [{"gun_name": "akr"}, {"isitcase": true, "collection": "origin"}]}}}})";
    }
    auto database = Database::open(std::make_unique<LocalBackend>(folder_), "local");
    Result read = await(database->root().child("PromoCodes").child("Promocodes").child("GIFT").get());
    ASSERT_TRUE(read.ok);
    // The exact text shows three rules at once: the null member "gone" vanishes, the array stays
    // an array, and "collection" now precedes "isitcase" although the file has them the other way
    // round.
    EXPECT_EQ(read.snapshot.rawJson(),
              R"({"countOfActivations":1,"items":[{"gun_name":"akr"},{"collection":"origin","isitcase":true}]})");
}

TEST_F(LocalBackendTest, AWriteThatCannotBeSavedFails)
{
    engine::LogCapture log;
    // The database opens before the folder takes the file's place, so opening finds no file and
    // only the save meets the obstacle.
    auto database = Database::open(std::make_unique<LocalBackend>(folder_), "local");
    // A folder in the file's place makes the rename fail.
    std::filesystem::create_directories(folder_ / LocalBackend::kFileName / "blocker");
    Result written = await(database->root().child("a").set(Json(1)));
    EXPECT_FALSE(written.ok);
    EXPECT_THAT(written.error, ::testing::HasSubstr("could not save"));
    EXPECT_TRUE(await(database->root().child("a").get()).ok) << "reads go on";
}

TEST_F(LocalBackendTest, TheFileSurvivesAKillMidSave)
{
    // A child process writes a growing board as fast as it can and is killed
    // at some point of a save; the file left behind must read whole. The
    // child reports its first save, so a busy machine still kills it in the
    // middle of its saves rather than before the first.
    for (int round = 0; round < 4; ++round) {
        // The pipe carries one byte from the child after its first flush. The kill follows 20, 37,
        // 54 or 71 ms later, depending on the round, to hit different points of the saving.
        int firstSave[2];
        ASSERT_EQ(::pipe(firstSave), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(firstSave[0]);
            // The folder is not cleared between rounds, so from the second round on the child
            // starts with the file that the previous kill left.
            LocalBackend backend(folder_);
            std::string error;
            // The loop has no exit, which keeps the child from ever returning into the test
            // runner; SIGKILL is what ends it.
            for (int i = 0;; ++i) {
                // The padding makes the board grow by more than 200 bytes per new entry, so later
                // saves have more to write.
                Json entry = {{"id", std::to_string(i)}, {"count_of_need", i}, {"pad", std::string(200, 'x')}};
                backend.set({"Leaders", "Global", "Gold", "e" + std::to_string(i)}, entry);
                backend.flush(error);
                if (i == 0) {
                    [[maybe_unused]] ssize_t written = ::write(firstSave[1], "s", 1);
                    ::close(firstSave[1]);
                }
            }
        }
        ::close(firstSave[1]);
        char byte = 0;
        // The read blocks until the byte arrives. If the child dies first it returns 0, but only
        // because the parent has closed its own write end; otherwise it would wait forever.
        EXPECT_EQ(::read(firstSave[0], &byte, 1), 1) << "round " << round << ": the child saved nothing";
        ::close(firstSave[0]);
        ::usleep(20'000 + round * 17'000);
        ::kill(child, SIGKILL);
        // waitpid returns once the child is gone, so nothing is writing to the file when it is
        // read below.
        int status = 0;
        ::waitpid(child, &status, 0);
        // With exceptions turned off, torn or empty text gives a discarded value, which the next
        // line can report with its round.
        StoredJson saved = StoredJson::parse(fileText(), nullptr, false);
        ASSERT_FALSE(saved.is_discarded()) << "round " << round;
        EXPECT_TRUE(saved["Leaders"]["Global"]["Gold"].is_object());
        // A file that reads whole could also be a new one begun after a torn one was moved aside,
        // so such leftovers count as failures too.
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            EXPECT_FALSE(entry.path().filename().string().starts_with("online-local.json.damaged-"));
    }
}

} // namespace
