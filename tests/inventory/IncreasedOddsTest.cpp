/*
 * Checks what turning the increased odds mode on and off does to gold, items, the menu's update
 * flag and the online counter. Switching off adds gold and item prices into one total, keeps half
 * of it as gold and empties the store; switching on leaves gold and items alone. Each test sets up
 * preferences and items, calls the switch and then reads all of these back. If the store cannot be
 * written, mode, gold and items have to stay together as they were.
 */
#include "../items/CatalogFixture.h"

#include "engine/services/Preferences.h"
#include "handover/MainMenuController.h"
#include "handover/TovrinAnalytics.h"
#include "inventory/IncreasedOdds.h"
#include "items/SaveKeys.h"
#include "store/FaultFileSystem.h"
#include "store/MemoryFileSystem.h"
#include "store/SaveFile.h"

#include <memory>
#include <string>
#include <vector>

using Orlindel::Tallybook::SaveFile;

namespace {

// Both times are equal, and the key starts with that number: weapon(1, "akr", ...) is stored as
// 1akr.
InventoryItem weapon(int64_t time, const std::string& gun, const std::string& skin, bool st = false)
{
    return InventoryItem(true, false, false, std::string("origin"), 3, std::string("r"), gun, skin, time, time, st);
}

} // namespace

// The mode switch on a small price list and an inventory in memory behind a
// fault-injecting file layer; the online counters are recorded through the
// filled hook slot.
class IncreasedOddsTest : public CatalogFixture {
protected:
    IncreasedOddsTest()
    {
        loadCatalog({{"akr", "genesis", "30.00", "origin", "r"},
                     {"pistol", "free", "70.00", "origin", "r"},
                     {"sticker", "glint", "4.00", "shine", "r"},
                     {"fragment", "rare", "0.40", "brimhold 2", "r"}});
        files->addDirectory("/data");
        database = std::make_unique<SaveFile>("inventory", "/data", faults);
        prefs().close();
        // Static, so it outlives a test. It has to start as false because the failure test expects
        // it to be false still.
        handover::MainMenuController::shouldUpdate = false;
        // Joins folder and file into one entry such as NewStats/OddsIncreased. The lambda captures
        // this, so the destructor has to clear the slot before the fixture is gone.
        handover::TovrinAnalytics::SaveStatistic.fill(
            [this](std::string folder, std::string file) { counted.push_back(folder + "/" + file); });
    }
    ~IncreasedOddsTest() override
    {
        handover::TovrinAnalytics::SaveStatistic.clear();
        prefs().close();
    }
    static engine::Preferences& prefs() { return engine::Preferences::instance(); }
    static float gold() { return prefs().getFloat("gold", 0.0f); }
    void store(const InventoryItem& item) { database->Set(SaveKeys::forItem(item), item); }
    std::vector<std::string> keys() { return database->GetKeys().value_or(std::vector<std::string>{}); }

    std::shared_ptr<Treewright::MemoryFileSystem> files = std::make_shared<Treewright::MemoryFileSystem>();
    std::shared_ptr<Treewright::FaultFileSystem> faults = std::make_shared<Treewright::FaultFileSystem>(files);
    std::unique_ptr<SaveFile> database;
    std::vector<std::string> counted;
};

TEST_F(IncreasedOddsTest, SwitchingOffKeepsHalfOfTheGoldAndTheListValue)
{
    // The StatTrack flag and a sticker listed at 4.00 add nothing: the pistol still counts 70.00,
    // and (30 + 70) / 2 gives the same 50 as the plain pair.
    InventoryItem stickered = weapon(2, "pistol", "free", true);
    stickered.sticker1 = "glint";
    const InventoryItem wonCase(false, true, false, std::string("origin"), 0, std::string(), std::string("case"),
                                std::string(), 5, 5);
    // The 9 does not multiply the row price. With 10 gold the total is 10.40, and half of it is
    // 5.2.
    InventoryItem fragments(false, true, false, std::string("brimhold 2"), 9, std::string("r"),
                            std::string("fragment"), std::string("rare"), 0, 0);
    struct Case {
        const char* what;
        float gold;
        std::vector<InventoryItem> items;
        float kept;
    };
    for (const Case& c : {Case{"gold and nothing", 200.0f, {}, 100.0f},
                          Case{"two weapons and no gold", 0.0f, {weapon(1, "akr", "genesis"), weapon(2, "pistol", "free")}, 50.0f},
                          Case{"StatTrack and its sticker count the plain price", 0.0f,
                               {weapon(1, "akr", "genesis"), stickered}, 50.0f},
                          Case{"a case adds nothing, a fragment stack one row", 10.0f, {wonCase, fragments}, 5.2f},
                          Case{"a key differing in case adds nothing", 0.0f, {weapon(1, "AKR", "genesis")}, 0.0f}}) {
        SCOPED_TRACE(c.what);
        // The switchOff of the case before has emptied the store; preferences and recorded
        // counters still need a reset.
        prefs().close();
        counted.clear();
        prefs().setFloat("gold", c.gold);
        prefs().setInt("IncreasedOdds", 1);
        for (const InventoryItem& item : c.items)
            store(item);
        // Priced before the switch, because afterwards the items are gone. The total already
        // contains the gold: 200 gold without items gives 200 here and 100 kept.
        EXPECT_FLOAT_EQ(IncreasedOdds::priceOfInventory(*database) * 0.5f, c.kept);
        EXPECT_TRUE(IncreasedOdds::switchOff(*database));
        EXPECT_FLOAT_EQ(gold(), c.kept);
        EXPECT_TRUE(keys().empty());
        EXPECT_FALSE(IncreasedOdds::isOn());
        EXPECT_TRUE(handover::MainMenuController::shouldUpdate);
        EXPECT_EQ(counted, std::vector<std::string>{"NewStats/OddsDecreased"});
    }
}

TEST_F(IncreasedOddsTest, SwitchingOnChangesNothingElse)
{
    // Halving by mistake would show as 6.25.
    prefs().setFloat("gold", 12.5f);
    store(weapon(1, "akr", "genesis"));
    IncreasedOdds::switchOn();
    EXPECT_TRUE(IncreasedOdds::isOn());
    EXPECT_FLOAT_EQ(gold(), 12.5f);
    EXPECT_EQ(keys(), std::vector<std::string>{"1akr"});
    EXPECT_EQ(counted, std::vector<std::string>{"NewStats/OddsIncreased"});
}

TEST_F(IncreasedOddsTest, AFailedLiquidationKeepsTheModeTheItemsAndTheGold)
{
    // A completed switch would leave (40 + 30 + 70) / 2 = 70 gold, so an unchanged 40 shows that
    // nothing was paid out.
    prefs().setFloat("gold", 40.0f);
    prefs().setInt("IncreasedOdds", 1);
    store(weapon(1, "akr", "genesis"));
    store(weapon(2, "pistol", "free"));
    // Set only now, because the two stores above have to succeed.
    faults->plan().failCall(Treewright::FaultPlan::Call::Write, 1, true);
    EXPECT_FALSE(IncreasedOdds::switchOff(*database));
    faults->plan().heal();
    EXPECT_TRUE(IncreasedOdds::isOn());
    EXPECT_FLOAT_EQ(gold(), 40.0f);
    EXPECT_TRUE(counted.empty()) << "nothing counted for a switch that did not happen";
    EXPECT_FALSE(handover::MainMenuController::shouldUpdate);

    // Reopened over files, past the fault layer, to see the items that are really in storage.
    database.reset();
    SaveFile reopened("inventory", "/data", files);
    EXPECT_TRUE(reopened.HasKey("1akr"));
    EXPECT_TRUE(reopened.HasKey("2pistol"));
    reopened.Close();
    // The mode is still on and both items are still there, so this refusal comes from the closed
    // file.
    EXPECT_FALSE(IncreasedOdds::switchOff(reopened)) << "a closed file";
    EXPECT_TRUE(IncreasedOdds::isOn());
}
