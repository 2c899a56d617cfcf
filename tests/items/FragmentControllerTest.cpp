/*
 * Exercises fragment stacks, one saved item per rarity word with its count kept in skin_index. The
 * fixture opens a save file on an in-memory file system, hands it to the static owner that the
 * controller works on, and pins the clock. Tests add, take and read through the controller, then
 * look at the stored keys directly. Save file, preferences and clock are shared by the process, so
 * the destructor puts them back.
 */
#include "engine/services/Clock.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "items/FragmentController.h"
#include "items/SaveKeys.h"
#include "store/MemoryFileSystem.h"
#include "store/SaveFile.h"

#include <gtest/gtest.h>

using Orlindel::Tallybook::SaveFile;

// An inventory in memory, reached the way the game reaches it.
class FragmentStacks : public ::testing::Test {
protected:
    FragmentStacks()
    {
        files->addDirectory("/data");
        handover::MainMenuRecyclerGrid::database = std::make_unique<SaveFile>("inventory", "/data", files);
        database = handover::MainMenuRecyclerGrid::database.get();
        engine::Preferences::instance().close();
        engine::Clock::pinUnixMillis(1'767'571'200'000);
    }
    ~FragmentStacks() override
    {
        handover::MainMenuRecyclerGrid::database.reset();
        engine::Preferences::instance().close();
        engine::Clock::pinUnixMillis(std::nullopt);
    }
    static int unseen() { return engine::Preferences::instance().getInt("allItemsCount", 0); }

    // Set before the constructor body runs, which already adds a folder to it; the save file
    // shares it.
    std::shared_ptr<Treewright::MemoryFileSystem> files = std::make_shared<Treewright::MemoryFileSystem>();
    // Not owned: it points at the save file in the static owner and dangles once the destructor
    // resets that.
    SaveFile* database = nullptr;
};

TEST_F(FragmentStacks, AddingCreatesOneStackPerWordAndCountsItOnce)
{
    FragmentController::addSomeFragments("rare", 5);
    std::optional<InventoryItem> stack = FragmentController::getFragment("rare");
    ASSERT_TRUE(stack);
    EXPECT_EQ(stack->skin_index, 5);
    EXPECT_EQ(stack->skinrarity, "r");
    EXPECT_EQ(stack->gun_name, "fragment");
    EXPECT_EQ(stack->skin_name, "rare");
    EXPECT_EQ(stack->collection, "brimhold 2");
    EXPECT_TRUE(stack->isitcase);
    EXPECT_FALSE(stack->isitgun || stack->isitbox || stack->isitsticker || stack->isitsitckerpack);
    EXPECT_EQ(stack->time, 1);
    EXPECT_EQ(unseen(), 1);
    int64_t created = stack->truetime;
    EXPECT_GE(created, engine::Clock::utcTicks());

    // A minute passes, so a second add that wrote a fresh time would show up as a changed
    // truetime.
    engine::Clock::advanceMillis(60'000);
    FragmentController::addSomeFragments("rare", 7);
    EXPECT_EQ(FragmentController::getFragment("rare")->skin_index, 12);
    EXPECT_EQ(FragmentController::getFragment("rare")->truetime, created) << "the stack keeps its seen mark";
    EXPECT_EQ(unseen(), 1);
    EXPECT_EQ(database->GetKeys(), (std::vector<std::string>{"fragmentrare"}));
}

TEST_F(FragmentStacks, TakingLeavesTheRestOrDeletesTheStack)
{
    struct Case {
        int stored, taken, left; // left 0: the key is gone
    };
    // Taking 10 from 7 removes the stack rather than leaving -3, just as taking 10 from 10 does;
    // no stack of 0 is kept.
    const Case cases[] = {{12, 10, 2}, {10, 10, 0}, {7, 10, 0}, {25, 10, 15}};
    for (const Case& c : cases) {
        // Written straight to the save file, over what the last case left, so each case starts
        // from its own count and from mark 42.
        database->Set(SaveKeys::fragment("epic"), FragmentController::generateNewItem("epic", c.stored, 42));
        FragmentController::removeFragments("epic", c.taken);
        std::optional<InventoryItem> stack = FragmentController::getFragment("epic");
        if (c.left == 0) {
            EXPECT_FALSE(database->HasKey("fragmentepic")) << c.stored;
        } else {
            ASSERT_TRUE(stack) << c.stored;
            EXPECT_EQ(stack->skin_index, c.left);
            EXPECT_EQ(stack->truetime, 42);
        }
    }
    engine::LogCapture log;
    FragmentController::removeFragments("legendary", 10);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u) << "a missing stack is logged, nothing else";
    EXPECT_EQ(database->GetKeys(), (std::vector<std::string>{"fragmentepic"}));
}

TEST_F(FragmentStacks, WithAClosedStoreNothingIsReadOrWritten)
{
    engine::LogCapture log;
    // The static owner still holds the save file; only the file is closed, so a null check alone
    // would not notice.
    database->Close();
    FragmentController::addSomeFragments("rare", 5);
    EXPECT_FALSE(FragmentController::getFragment("rare"));
    FragmentController::addSomeFragments("rare", 5);
    EXPECT_EQ(unseen(), 0);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2u);
    // Keys are read after reopening to show that neither add was held back and written later.
    database->ReOpen();
    EXPECT_EQ(database->GetKeys(), std::vector<std::string>{});
}

TEST(FragmentWords, MapToRarityCodesExactly)
{
    // Words match by exact case, so "Epic" gives the empty code, and so does "common", which is
    // not among the six known words.
    const std::pair<const char*, const char*> cases[] = {
        {"uncommon", "unc"}, {"rare", "r"}, {"epic", "e"}, {"legendary", "l"}, {"arcane", "a"},
        {"nameless", "n"},   {"Epic", ""},  {"", ""},      {"common", ""},    {"c", ""},
    };
    for (const auto& [word, code] : cases)
        EXPECT_EQ(FragmentController::getCorrectedRarity(word), code) << word;
    engine::Clock::pinUnixMillis(1'767'571'200'000);
    InventoryItem fresh = FragmentController::generateNewItem("arcane", 3, 0);
    EXPECT_GE(fresh.truetime, engine::Clock::utcTicks()) << "0 means now";
    EXPECT_EQ(FragmentController::generateNewItem("arcane", 3, 99).truetime, 99);
    // This test has no fixture, so it has to release the clock itself.
    engine::Clock::pinUnixMillis(std::nullopt);
}
