/*
 * Buys cases, boxes, sticker packs and fragments through ShopPurchase::buy and checks what a
 * purchase changes: stored items, the balance and counters in the preferences, the day's totals,
 * the banner item and the menu's update flag. The inventory sits on a memory file system behind a
 * wrapper that can make calls fail, so a refused or failed purchase can be compared with a good
 * one. Much of this state is static and shared by the process, so the fixture sets it up before a
 * test and clears it again afterwards.
 */
#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "handover/GoldTracker.h"
#include "handover/MainMenuController.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "handover/TopSliderController.h"
#include "items/FragmentController.h"
#include "items/ShopPurchase.h"
#include "store/FaultFileSystem.h"
#include "store/MemoryFileSystem.h"
#include "store/SaveFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orlindel::Tallybook::SaveFile;

// The shop's model against an inventory in memory, reached as the game
// reaches it, with the day's totals recorded through filled hook slots.
class ShopPurchaseTest : public ::testing::Test {
protected:
    // The members declared further down are initialised before this body runs, so files and faults
    // can already be used here.
    ShopPurchaseTest()
    {
        engine::Log::setEchoToStderr(false);
        files->addDirectory("/data");
        // The static slot owns the save file. The fixture's own pointer only borrows it and is
        // valid until the destructor resets the slot.
        handover::MainMenuRecyclerGrid::database = std::make_unique<SaveFile>("inventory", "/data", faults);
        database = handover::MainMenuRecyclerGrid::database.get();
        // The preferences are one instance for the whole process. They are closed here and in the
        // destructor so that balances and counters of one test do not reach the next.
        prefs().close();
        handover::TopSliderController::item.reset();
        handover::TopSliderController::isbuyed = false;
        handover::MainMenuController::shouldUpdate = false;
        // The hooks receive the amount spent as a positive number, so spending 7.5 moves goldDay
        // from 0 to -7.5. They capture this and must not outlive the fixture.
        handover::GoldTracker::TakeAwayDailyRichedGold.fill([this](float amount) { goldDay -= amount; });
        handover::GoldTracker::TakeAwayDailyRichedCoins.fill([this](float amount) { coinDay -= amount; });
    }
    ~ShopPurchaseTest() override
    {
        // Hooks go first: called after the fixture is gone, they would write into a destroyed
        // object.
        handover::GoldTracker::TakeAwayDailyRichedGold.clear();
        handover::GoldTracker::TakeAwayDailyRichedCoins.clear();
        handover::MainMenuRecyclerGrid::database.reset();
        handover::TopSliderController::item.reset();
        prefs().close();
        engine::Log::setEchoToStderr(true);
    }
    static engine::Preferences& prefs() { return engine::Preferences::instance(); }
    // Builds an offer with the default kind, which is a case; tests for boxes, packs and fragments
    // set their own field on the result. The field argument names the preference that pays.
    static ShopPurchase::Offer cases(const std::string& collection, float price, const std::string& field = "gold")
    {
        ShopPurchase::Offer offer;
        offer.field = field;
        offer.casecollectrion = collection;
        offer.caseprice = price;
        return offer;
    }
    // An absent answer from GetKeys becomes an empty list, so an empty result alone does not tell
    // an empty file from one that gave no keys.
    std::vector<std::string> keys() { return database->GetKeys().value_or(std::vector<std::string>{}); }

    std::shared_ptr<Treewright::MemoryFileSystem> files = std::make_shared<Treewright::MemoryFileSystem>();
    // Has to stay below files, because members are initialised in the order of their declaration
    // and this one wraps the other.
    std::shared_ptr<Treewright::FaultFileSystem> faults = std::make_shared<Treewright::FaultFileSystem>(files);
    SaveFile* database = nullptr;
    float goldDay = 0.0f;
    float coinDay = 0.0f;
    engine::LogCapture log;
};

TEST_F(ShopPurchaseTest, CasesAreStoredUnderTheNextRunningNumbersAndTheBannerCarriesTheLast)
{
    // The counter holds the last number used, so three cases become 5, 6 and 7 and the counter
    // ends at 7. They cost 3 * 2.5 = 7.5, which leaves 2.5 of the 10 gold.
    prefs().setInt("origin_count", 4);
    prefs().setFloat("gold", 10.0f);
    ShopPurchase::Result result = ShopPurchase::buy(*database, cases("origin", 2.5f), 3);

    EXPECT_EQ(result.outcome, ShopPurchase::Outcome::Bought);
    EXPECT_EQ(result.stored, 3);
    EXPECT_EQ(keys(), (std::vector<std::string>{"5origin_case", "6origin_case", "7origin_case"}));
    EXPECT_EQ(prefs().getInt("origin_count"), 7);
    EXPECT_EQ(prefs().getInt("allItemsCount"), 3);
    EXPECT_FLOAT_EQ(prefs().getFloat("gold"), 2.5f);
    EXPECT_FLOAT_EQ(goldDay, -7.5f) << "the day's total may go below 0";
    EXPECT_FLOAT_EQ(coinDay, 0.0f);
    EXPECT_TRUE(handover::MainMenuController::shouldUpdate);

    std::optional<InventoryItem> stored = database->Get<InventoryItem>("6origin_case");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->isitcase);
    EXPECT_FALSE(stored->isitgun || stored->isitbox || stored->isitsitckerpack || stored->st);
    EXPECT_EQ(stored->collection, "origin");
    // For a container, time holds the running number that is also in its key.
    EXPECT_EQ(stored->time, 6);
    EXPECT_EQ(stored->gun_name, "");
    EXPECT_GT(stored->truetime, 0);

    ASSERT_TRUE(handover::TopSliderController::item);
    EXPECT_EQ(handover::TopSliderController::item->time, 7);
    EXPECT_TRUE(handover::TopSliderController::isbuyed);
    // The price of one case, not the 7.5 charged for all three.
    EXPECT_FLOAT_EQ(handover::TopSliderController::casePrice, 2.5f);
}

TEST_F(ShopPurchaseTest, AStoredGiftIsSkippedAndKept)
{
    // The truetime of 99 is a mark that shows later whether this record was overwritten.
    InventoryItem gift(false, true, false, std::string("origin"), 0, std::string(), std::string(), std::string(), 2, 99);
    database->Set("2origin_case", gift);
    prefs().setFloat("gold", 100.0f);
    ShopPurchase::buy(*database, cases("origin", 1.0f), 2);

    // Numbering starts at 1 and 2 is taken, so the second case goes to 3. The counter then reads 3
    // although two were bought: it follows the last number, not the amount.
    EXPECT_EQ(keys(), (std::vector<std::string>{"1origin_case", "2origin_case", "3origin_case"}));
    EXPECT_EQ(database->Get<InventoryItem>("2origin_case")->truetime, 99) << "the gift is not replaced";
    EXPECT_EQ(prefs().getInt("origin_count"), 3);
}

TEST_F(ShopPurchaseTest, TheBalanceMustCoverTheWholeCount)
{
    struct Case {
        float balance;
        ShopPurchase::Outcome outcome;
    };
    // Three boxes at 2 cost 6. A balance of exactly 6 is enough and ends at 0. With 5, two boxes
    // could be paid for, but the purchase is refused as a whole.
    for (const Case& c : {Case{6.0f, ShopPurchase::Outcome::Bought}, Case{5.0f, ShopPurchase::Outcome::ShortBalance}}) {
        SCOPED_TRACE(c.balance);
        prefs().close();
        prefs().setFloat("coins", c.balance);
        coinDay = 0.0f;
        ShopPurchase::Offer box = cases("furious", 2.0f, "coins");
        box.isitbox = true;
        // Asked before buy, since a purchase changes the balance; both must come to the same
        // answer.
        EXPECT_EQ(ShopPurchase::isShort(box, 3), c.outcome != ShopPurchase::Outcome::Bought);
        // The second round uses the same database, which still holds the boxes of the first, so
        // the refused purchase is compared with these values and not with 0.
        const size_t before = keys().size();
        const int counterBefore = prefs().getInt("furious_count");
        EXPECT_EQ(ShopPurchase::buy(*database, box, 3).outcome, c.outcome);
        if (c.outcome == ShopPurchase::Outcome::Bought) {
            EXPECT_FLOAT_EQ(prefs().getFloat("coins"), 0.0f);
            EXPECT_FLOAT_EQ(coinDay, -6.0f);
            EXPECT_TRUE(database->Get<InventoryItem>("1furious_case")->isitbox);
        } else {
            EXPECT_FLOAT_EQ(prefs().getFloat("coins"), c.balance);
            EXPECT_FLOAT_EQ(coinDay, 0.0f);
            EXPECT_EQ(keys().size(), before);
            EXPECT_EQ(prefs().getInt("furious_count"), counterBefore);
        }
    }
}

TEST_F(ShopPurchaseTest, AStickerPackIsStoredAsAPack)
{
    prefs().setFloat("gold", 5.0f);
    ShopPurchase::Offer pack = cases("shine", 1.0f);
    pack.isitsitckerpack = true;
    ShopPurchase::buy(*database, pack, 1);
    // Packs share the "_case" key ending with cases and boxes; only the flags in the record tell
    // them apart.
    std::optional<InventoryItem> stored = database->Get<InventoryItem>("1shine_case");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->isitsitckerpack);
    EXPECT_FALSE(stored->isitcase || stored->isitbox);
}

TEST_F(ShopPurchaseTest, FragmentsJoinTheirStackAndMoveNoCounter)
{
    prefs().setFloat("gold", 10.0f);
    // Set beforehand so that a purchase that wrongly moved the counter by 4 would show up as 7.
    prefs().setInt("brimhold 2_count", 3);
    ShopPurchase::Offer fragments = cases("brimhold 2", 0.5f);
    // Naming a rarity turns the offer into fragments, which are stored by rarity and without
    // running numbers.
    fragments.fragmentRarity = "rare";
    ShopPurchase::Result result = ShopPurchase::buy(*database, fragments, 4);

    EXPECT_EQ(result.outcome, ShopPurchase::Outcome::Bought);
    // In a fragment record skin_index is the size of the stack, so four fragments make one record
    // and one key. The cost is still per fragment: 4 * 0.5 = 2.
    EXPECT_EQ(FragmentController::getFragment("rare")->skin_index, 4);
    EXPECT_EQ(keys(), (std::vector<std::string>{"fragmentrare"}));
    EXPECT_EQ(prefs().getInt("brimhold 2_count"), 3);
    EXPECT_EQ(prefs().getInt("allItemsCount"), 1) << "only the new stack counts, not the shop";
    EXPECT_FLOAT_EQ(prefs().getFloat("gold"), 8.0f);
    EXPECT_FLOAT_EQ(goldDay, -2.0f);
    ASSERT_TRUE(handover::TopSliderController::item);
    EXPECT_EQ(handover::TopSliderController::item->skinrarity, "r") << "announced in its rarity's colour";
    // The full rarity word sits in skin_name, while skinrarity has the short form used for the
    // colour.
    EXPECT_EQ(handover::TopSliderController::item->skin_name, "rare");
    EXPECT_EQ(handover::TopSliderController::item->time, 3) << "the counter as read";
}

TEST_F(ShopPurchaseTest, AFailingOrClosedFileChargesNothing)
{
    prefs().setFloat("gold", 10.0f);
    // Makes the first write fail, so none of the three cases gets stored. The purchase must then
    // leave the balance, the day's total and the counters as they were.
    faults->plan().failCall(Treewright::FaultPlan::Call::Write, 1, true);
    ShopPurchase::Result failed = ShopPurchase::buy(*database, cases("origin", 1.0f), 3);
    // Ends the fault before the checks, so that they read through a working file system.
    faults->plan().heal();
    EXPECT_EQ(failed.outcome, ShopPurchase::Outcome::StoreClosed);
    EXPECT_TRUE(keys().empty());
    EXPECT_FLOAT_EQ(prefs().getFloat("gold"), 10.0f);
    EXPECT_FLOAT_EQ(goldDay, 0.0f);
    EXPECT_EQ(prefs().getInt("allItemsCount"), 0);
    EXPECT_FALSE(handover::TopSliderController::item) << "no banner for nothing bought";

    // The second way to fail: a closed file gives the same outcome as a failed write. The update
    // flag is checked once at the end and so covers both attempts.
    database->Close();
    EXPECT_EQ(ShopPurchase::buy(*database, cases("origin", 1.0f), 2).outcome, ShopPurchase::Outcome::StoreClosed);
    EXPECT_FLOAT_EQ(prefs().getFloat("gold"), 10.0f);
    EXPECT_FALSE(handover::MainMenuController::shouldUpdate);
}

TEST_F(ShopPurchaseTest, ThePreviewOfAFragmentOfferCarriesItsRarity)
{
    ShopPurchase::Offer fragments = cases("brimhold 2", 0.5f);
    fragments.fragmentRarity = "epic";
    // A preview is made from the offer alone. No stack is read, so skin_index is -1 here, where a
    // stored fragment would have its count.
    InventoryItem preview = ShopPurchase::previewItem(fragments);
    EXPECT_EQ(preview.gun_name, "fragment");
    EXPECT_EQ(preview.skin_name, "epic");
    EXPECT_EQ(preview.skinrarity, FragmentController::getCorrectedRarity("epic"));
    EXPECT_EQ(preview.skin_index, -1);
    EXPECT_TRUE(preview.isitcase);

    ShopPurchase::Offer pack = cases("shine", 1.0f);
    pack.isitsitckerpack = true;
    // The pack flag replaces the case flag in the preview just as in a stored pack.
    InventoryItem packPreview = ShopPurchase::previewItem(pack);
    EXPECT_FALSE(packPreview.isitcase);
    EXPECT_TRUE(packPreview.isitsitckerpack);
    EXPECT_EQ(packPreview.gun_name, "");
}
