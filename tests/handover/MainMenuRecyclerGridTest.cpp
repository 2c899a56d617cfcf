/*
 * Checks the one shared inventory save: the first getDatabase call opens it and stores it in a
 * static handle, and later calls return that same object. The fragment functions reach the save
 * through this handle too, so they can be the first to open it.
 */
#include "engine/services/Preferences.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "items/FragmentController.h"
#include "support/TestContent.h"

#include <gtest/gtest.h>

using handover::MainMenuRecyclerGrid;

class InventoryHandle : public ::testing::Test {
protected:
    // Preferences is a singleton, so it is closed before and after each test to keep one test's
    // state from reaching the next.
    void SetUp() override { engine::Preferences::instance().close(); }
    void TearDown() override
    {
        // The static handle would otherwise survive into the next test, where the null checks at
        // the start would fail.
        MainMenuRecyclerGrid::database.reset();
        engine::Preferences::instance().close();
    }
    TestContent content;
};

TEST_F(InventoryHandle, OpensInventoryOnceAndKeepsIt)
{
    EXPECT_EQ(MainMenuRecyclerGrid::database, nullptr);
    Orlindel::Tallybook::SaveFile& first = MainMenuRecyclerGrid::getDatabase();
    EXPECT_EQ(&MainMenuRecyclerGrid::getDatabase(), &first);
    EXPECT_EQ(MainMenuRecyclerGrid::database.get(), &first);
    EXPECT_TRUE(first.IsOpen());
    EXPECT_EQ(first.GetName(), "inventory");
    EXPECT_TRUE(std::filesystem::exists(content.dataPath() / "inventory.save"));
}

// The fault this rule mends: a scene that stores fragments before any screen
// of the inventory layer ran lost them, because only that layer opened the file.
TEST_F(InventoryHandle, TheFirstUseFromBelowOpensIt)
{
    ASSERT_EQ(MainMenuRecyclerGrid::database, nullptr);
    FragmentController::addSomeFragments("epic", 3);
    ASSERT_NE(MainMenuRecyclerGrid::database, nullptr);
    EXPECT_EQ(MainMenuRecyclerGrid::getDatabase().Get<InventoryItem>("fragmentepic")->skin_index, 3);

    // Dropping the handle makes the next read open the file again, so the 3 can only come from
    // disk.
    MainMenuRecyclerGrid::database.reset();
    EXPECT_EQ(FragmentController::getFragment("epic")->skin_index, 3) << "stored in the file, not only in memory";
}

TEST_F(InventoryHandle, AStoreThatFailsToOpenIsKeptAndRefusesEveryUse)
{
    // With a plain file at the folder's path, nothing can be created below it and opening the save
    // fails.
    std::filesystem::remove_all(content.dataPath());
    std::ofstream(content.dataPath()) << "a file where the folder should be";
    Orlindel::Tallybook::SaveFile& broken = MainMenuRecyclerGrid::getDatabase();
    EXPECT_FALSE(broken.IsOpen());
    EXPECT_EQ(&MainMenuRecyclerGrid::getDatabase(), &broken) << "no second attempt";
    FragmentController::addSomeFragments("rare", 5);
    EXPECT_FALSE(FragmentController::getFragment("rare"));
}
