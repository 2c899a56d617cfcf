/*
 * Checks that storing an item of the nameless collection also unlocks its skin on the market,
 * through a hook that installHooks() places in the save file class. The hook and the handle are
 * static, so each test installs and removes them.
 */
#include "engine/services/Application.h"
#include "engine/services/Preferences.h"
#include "inventory/MainMenuRecyclerGrid.h"
#include "inventory/MarketLockerController.h"
#include "items/InventoryItem.h"
#include "support/TestContent.h"
#include "store/BplusTreeBadKeyValue.h"

#include <gtest/gtest.h>

class InventoryHandle : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Preferences::instance().close();
        MainMenuRecyclerGrid::installHooks();
    }
    void TearDown() override
    {
        // Runs before content is destroyed, so the handle is gone while the test's content still
        // exists.
        MainMenuRecyclerGrid::database.reset();
        Orlindel::Tallybook::SaveFile::SetNamelessUnlockHook({});
        engine::Preferences::instance().close();
    }
    TestContent content;
};

TEST_F(InventoryHandle, StoringANamelessItemUnlocksItsSkinFirst)
{
    Orlindel::Tallybook::SaveFile& database = MainMenuRecyclerGrid::getDatabase();
    InventoryItem sport(true, false, false, "nameless", -1, "a", "awm", "Sport V2", 5, 6);
    // Same gun but another collection, so storing it must unlock nothing.
    InventoryItem other(true, false, false, "origin", -1, "r", "awm", "Treasure Hunter", 7, 8);
    database.Set("5awm", sport);
    database.Set("7awm", other);
    EXPECT_TRUE(MarketLockerController::isItemUlocked("awm", "Sport V2"));
    EXPECT_FALSE(MarketLockerController::isItemUlocked("awm", "Treasure Hunter"));

    InventoryItem gold(true, false, false, "nameless", -1, "a", "karambit", "Gold", 9, 10);
    // A key of 300 characters is refused with an exception. The unlock runs first and is not taken
    // back, so Gold stays unlocked without being stored.
    EXPECT_THROW(database.Set(std::string(300, 'k'), gold), Treewright::BplusTreeBadKeyValue);
    EXPECT_TRUE(MarketLockerController::isItemUlocked("karambit", "Gold")) << "unlocked before the store refused";
    EXPECT_EQ(database.GetKeys(), (std::vector<std::string>{"5awm", "7awm"}));
}
