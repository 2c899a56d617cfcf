/*
 * Tests how market items are unlocked for a gun and skin pair. The unlock is a text in the shared
 * Preferences, written by unlockItem and read by isItemUlocked, and the save hook of InventoryItem
 * tells which pair an item asks to unlock.
 */
#include "engine/services/Preferences.h"
#include "inventory/MarketLockerController.h"
#include "items/InventoryItem.h"

#include <gtest/gtest.h>

using engine::Preferences;

class MarketLock : public ::testing::Test {
protected:
    // Preferences is one shared instance, so it is closed before and after every test; the first
    // check needs the pair to be still locked.
    void SetUp() override { Preferences::instance().close(); }
    void TearDown() override { Preferences::instance().close(); }
};

TEST_F(MarketLock, UnlocksExactlyThePairAndJoinsKeysWithoutSeparator)
{
    EXPECT_FALSE(MarketLockerController::isItemUlocked("awm", "Sport V2"));
    MarketLockerController::unlockItem("awm", "Sport V2");
    EXPECT_TRUE(MarketLockerController::isItemUlocked("awm", "Sport V2"));
    EXPECT_EQ(Preferences::instance().getString("awmSport V2WasInInventory"), "true");
    EXPECT_FALSE(MarketLockerController::isItemUlocked("awm", "Treasure Hunter"));
    EXPECT_FALSE(MarketLockerController::isItemUlocked("karambit", "Sport V2"));
    // Unlocking twice is harmless: the same key gets the same value.
    MarketLockerController::unlockItem("awm", "Sport V2");
    EXPECT_TRUE(MarketLockerController::isItemUlocked("awm", "Sport V2"));
    // "aw" + "mSport V2" joins to the same text as "awm" + "Sport V2".
    EXPECT_TRUE(MarketLockerController::isItemUlocked("aw", "mSport V2")) << "the joined key is shared";
    Preferences::instance().setString("m4GoldWasInInventory", "yes");
    EXPECT_FALSE(MarketLockerController::isItemUlocked("m4", "Gold")) << "only \"true\" unlocks";
}

TEST(MarketLockHook, OnlyNamelessItemsAskForAnUnlock)
{
    using Trait = Orlindel::Tallybook::SaveValue<InventoryItem>;
    InventoryItem item(true, false, false, "nameless", -1, "a", "awm", "Sport V2", 1, 2);
    EXPECT_EQ(Trait::marketUnlock(item), (std::pair<std::string, std::string>("awm", "Sport V2")));
    // The collection is compared in exact case, and an item without one asks for nothing.
    for (std::optional<std::string> collection : {std::optional<std::string>("Nameless"),
                                                  std::optional<std::string>("origin"),
                                                  std::optional<std::string>()}) {
        item.collection = collection;
        EXPECT_FALSE(Trait::marketUnlock(item).has_value());
    }
}
