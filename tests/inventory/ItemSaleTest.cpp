/*
 * Checks pricing, selling one item, buying one, and selling everything at once. Prices come from
 * the catalog rows and a sale pays 0.8 of them; gold may move only when the change to the store
 * has gone through. A single sale or purchase also moves the day's total and sets a slider flag,
 * whereas selling everything leaves the day's total alone. Results are read from the keys, the
 * gold preference, goldDay and static controller fields, which the fixture resets before each
 * test.
 */
#include "../items/CatalogFixture.h"

#include "engine/services/Preferences.h"
#include "handover/GoldTracker.h"
#include "handover/MainMenuController.h"
#include "handover/TopSliderController.h"
#include "inventory/ItemSale.h"
#include "items/SaveKeys.h"
#include "store/FaultFileSystem.h"
#include "store/MemoryFileSystem.h"
#include "store/SaveFile.h"

#include <memory>
#include <string>
#include <vector>

using Orlindel::Tallybook::SaveFile;

namespace {

// The time leads the store key, so weapon(12, "akr", ...) is kept as 12akr.
InventoryItem weapon(int64_t time, const std::string& gun, const std::string& skin, bool st = false)
{
    return InventoryItem(true, false, false, std::string("origin"), 3, std::string("r"), gun, skin, time, time, st);
}

// One argument flips two flags, so the item is either a case or a box and not both. The key takes
// the collection and not the gun: container(1, "origin", "") is stored as 1origin_case.
InventoryItem container(int64_t time, const std::string& collection, const std::string& gun, bool box = false)
{
    return InventoryItem(false, !box, box, collection, 0, std::string(), gun, std::string(), time, time);
}

} // namespace

// The sale and purchase operations on a small price list and an inventory in
// memory behind a fault-injecting file layer; the day's gold total is
// recorded through its filled hook slots.
class ItemSaleTest : public CatalogFixture {
protected:
    ItemSaleTest()
    {
        loadCatalog({{"akr", "genesis", "2.50", "origin", "r"},
                     {"sticker", "glint", "1.00", "shine", "r"},
                     {"pistol", "free", "0", "origin", "c"},
                     {"case", "origin", "3.00", "origin", "c"},
                     {"fragment", "rare", "0.40", "brimhold 2", "r"}});
        files->addDirectory("/data");
        database = std::make_unique<SaveFile>("inventory", "/data", faults);
        prefs().close();
        handover::MainMenuController::shouldUpdate = false;
        // These fields are static and would carry a sale from one test into the next.
        handover::TopSliderController::item.reset();
        handover::TopSliderController::issold = false;
        handover::TopSliderController::isbuyed = false;
        // Sales add and purchases subtract, so goldDay is the net of the day: spending 25 gives
        // -25. Both lambdas capture this, which is why the destructor clears the slots.
        handover::GoldTracker::SaveDailyRichedGold.fill([this](float amount) { goldDay += amount; });
        handover::GoldTracker::TakeAwayDailyRichedGold.fill([this](float amount) { goldDay -= amount; });
    }
    ~ItemSaleTest() override
    {
        handover::GoldTracker::SaveDailyRichedGold.clear();
        handover::GoldTracker::TakeAwayDailyRichedGold.clear();
        handover::TopSliderController::item.reset();
        prefs().close();
    }
    static engine::Preferences& prefs() { return engine::Preferences::instance(); }
    static float gold() { return prefs().getFloat("gold", 0.0f); }
    void store(const InventoryItem& item) { database->Set(SaveKeys::forItem(item), item); }
    std::vector<std::string> keys() { return database->GetKeys().value_or(std::vector<std::string>{}); }

    std::shared_ptr<Treewright::MemoryFileSystem> files = std::make_shared<Treewright::MemoryFileSystem>();
    std::shared_ptr<Treewright::FaultFileSystem> faults = std::make_shared<Treewright::FaultFileSystem>(files);
    std::unique_ptr<SaveFile> database;
    float goldDay = 0.0f;
};

TEST_F(ItemSaleTest, ThePriceIsTheListPriceTimesTenForStatTrackPlusHalfTheStickers)
{
    struct Case {
        const char* what;
        InventoryItem item;
        float price;
    };
    InventoryItem stickered = weapon(1, "akr", "genesis", true);
    // Slots 1 and 3 are filled and 2 stays empty, so the count has to go on past a gap.
    stickered.sticker1 = "glint";
    stickered.sticker3 = "glint";
    // A sticker applied counts half of its 1.00 price (getPriceOfAllStickers).
    const float stickers = SellItem::getPriceOfAllStickers(stickered);
    for (const Case& c : {Case{"plain", weapon(1, "akr", "genesis"), 2.5f},
                          Case{"StatTrack with two stickers", stickered, 25.0f + stickers},
                          Case{"a pair without a row", weapon(1, "akr", "nowhere"), 0.0f}}) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(ItemSale::priceOf(c.item), c.price);
        EXPECT_FLOAT_EQ(ItemSale::priceOf(c.item) * ItemSale::kSaleShare, c.price * 0.8f);
    }
    EXPECT_FLOAT_EQ(stickers, 1.0f);
    // (10 * 2.50 + 2 * 0.50) * 0.8 = 20.8. The factor of ten applies to the weapon's price and not
    // to its stickers.
    EXPECT_FLOAT_EQ(ItemSale::priceOf(stickered) * ItemSale::kSaleShare, 20.8f);
}

TEST_F(ItemSaleTest, ASaleDeletesTheRealKeyAndPaysOnce)
{
    struct Case {
        const char* what;
        InventoryItem item;
        std::string key;
    };
    for (const Case& c : {Case{"weapon", weapon(12, "akr", "genesis"), "12akr"},
                          Case{"won case", container(40, "origin", "case"), "40origin_case"}}) {
        SCOPED_TRACE(c.what);
        // Gold from the case before would add to this one, and the checks expect exactly one
        // price.
        prefs().close();
        goldDay = 0.0f;
        store(c.item);
        // The caller hands sell() the amount to pay; for the weapon it is 2.50 * 0.8 = 2.0.
        const float price = ItemSale::priceOf(c.item) * ItemSale::kSaleShare;
        EXPECT_TRUE(ItemSale::sell(*database, c.item, price));
        EXPECT_FALSE(database->HasKey(c.key));
        EXPECT_FLOAT_EQ(gold(), price);
        EXPECT_FLOAT_EQ(goldDay, price) << "a single sale moves the day's total";
        EXPECT_TRUE(handover::MainMenuController::shouldUpdate);
        EXPECT_TRUE(handover::TopSliderController::issold);

        // Reset by hand, so that a second sale can be seen to leave it false.
        handover::TopSliderController::issold = false;
        // The item object is still at hand, but its key has left the store, and that decides: no
        // second payment.
        EXPECT_FALSE(ItemSale::sell(*database, c.item, price)) << "the same card sold again";
        EXPECT_FLOAT_EQ(gold(), price);
        EXPECT_FALSE(handover::TopSliderController::issold);
    }
}

TEST_F(ItemSaleTest, AFailedDeletionOrAClosedFilePaysNothing)
{
    InventoryItem item = weapon(7, "akr", "genesis");
    store(item);
    // The item has to be stored before the fault is set, or there would be nothing to delete.
    faults->plan().failCall(Treewright::FaultPlan::Call::Write, 1, true);
    EXPECT_FALSE(ItemSale::sell(*database, item, 2.0f));
    faults->plan().heal();
    EXPECT_FLOAT_EQ(gold(), 0.0f);
    EXPECT_FLOAT_EQ(goldDay, 0.0f);
    // After a failed write the handle may be closed. The key can then be checked on the reopened
    // file only.
    if (database->IsOpen()) {
        EXPECT_TRUE(database->HasKey("7akr")) << "the item stays";
    }

    database.reset();
    auto reopened = std::make_unique<SaveFile>("inventory", "/data", files);
    EXPECT_TRUE(reopened->HasKey("7akr"));
    // The key is present at this point, so the refusal that follows is due to the closed handle
    // and not to a missing item.
    reopened->Close();
    EXPECT_FALSE(ItemSale::sell(*reopened, item, 2.0f));
    EXPECT_FLOAT_EQ(gold(), 0.0f);
}

TEST_F(ItemSaleTest, BuyingStoresAFreshKeyAndChargesOnlyWhatItStored)
{
    // The listing has time 0. buy() gives the stored copy a time of its own and builds the key
    // from it, while the index 41 and the StatTrack flag have to be carried over.
    InventoryItem skin = weapon(0, "akr", "genesis", true);
    skin.skin_index = 41;
    prefs().setFloat("gold", 25.0f);
    EXPECT_EQ(ItemSale::buy(*database, skin, 25.0f), ItemSale::Purchase::Bought);
    EXPECT_FLOAT_EQ(gold(), 0.0f) << "gold equal to the price buys";
    EXPECT_FLOAT_EQ(goldDay, -25.0f);
    EXPECT_EQ(prefs().getInt("allItemsCount"), 1);
    ASSERT_EQ(keys().size(), 1u);
    std::optional<InventoryItem> bought = database->Get<InventoryItem>(keys()[0]);
    ASSERT_TRUE(bought);
    EXPECT_EQ(keys()[0], std::to_string(bought->time) + "akr");
    EXPECT_TRUE(bought->isitgun && bought->st);
    EXPECT_EQ(bought->skin_index, 41);
    EXPECT_TRUE(handover::TopSliderController::isbuyed);

    // Gold is 0 by now, so even a price of 0.01 is refused and no second key appears.
    EXPECT_EQ(ItemSale::buy(*database, skin, 0.01f), ItemSale::Purchase::ShortBalance);
    EXPECT_EQ(keys().size(), 1u);

    // 10 gold covers the price of 1, which leaves the closed store as the reason for the failure.
    prefs().setFloat("gold", 10.0f);
    database->Close();
    EXPECT_EQ(ItemSale::buy(*database, skin, 1.0f), ItemSale::Purchase::StoreFailed);
    EXPECT_FLOAT_EQ(gold(), 10.0f);
    EXPECT_FLOAT_EQ(goldDay, -25.0f);
}

TEST_F(ItemSaleTest, AMarketCaseIsBoughtAsAContainerThatCanBeOpened)
{
    // None of the three type flags is set on the market entry, yet the stored copy has to come out
    // with isitcase set and with a container key made from its collection.
    InventoryItem entry = InventoryItem(false, false, false, std::string("origin"), -1, std::string("c"),
                                        std::string("case"), std::string("origin"), 0, 0);
    prefs().setFloat("gold", 5.0f);
    ASSERT_EQ(ItemSale::buy(*database, entry, 3.0f), ItemSale::Purchase::Bought);
    ASSERT_EQ(keys().size(), 1u);
    std::optional<InventoryItem> bought = database->Get<InventoryItem>(keys()[0]);
    ASSERT_TRUE(bought);
    EXPECT_TRUE(bought->isitcase);
    EXPECT_FALSE(bought->isitgun || bought->isitbox);
    EXPECT_EQ(keys()[0], SaveKeys::container(bought->time, "origin"));
}

TEST_F(ItemSaleTest, SellingEverythingTakesPricedWeaponsAndStickersInOneBatch)
{
    InventoryItem stickered = weapon(5, "akr", "genesis", true);
    stickered.sticker1 = "glint";
    InventoryItem sticker(false, false, false, true, false, std::string("shine"), 0, std::string("r"),
                          std::string("sticker"), std::string("glint"), 6, 6, false, 0, std::string(), std::string(),
                          std::string(), std::string());
    store(container(1, "origin", ""));
    store(container(2, "furious", "", true));
    store(container(9, "origin", "case"));
    store(InventoryItem(false, true, false, std::string("brimhold 2"), 4, std::string("r"), std::string("fragment"),
                        std::string("rare"), 1, 1));
    store(sticker);
    store(stickered);
    // Listed at 0 but with a row of its own, so it is sold and adds nothing to the total.
    store(weapon(8, "pistol", "free"));
    // This pair has no row, so the weapon stays in the store instead of being given away for
    // nothing.
    store(weapon(3, "akr", "unknown"));
    prefs().setFloat("gold", 1.0f);

    // The preview leaves the store as it is, and sellAll has to pay the same total afterwards.
    ItemSale::Inventory preview = ItemSale::priceOfInventory(*database);
    EXPECT_EQ(preview.keys, (std::vector<std::string>{"5akr", "6sticker", "8pistol"}));
    // The sticker item gives 1.00, the StatTrack weapon 25.00 and the pistol 0, so 0.8 * 26 =
    // 20.8. The sticker applied to the weapon is left out; its half price would make this 21.2.
    EXPECT_FLOAT_EQ(preview.total, 0.8f * (1.0f + 10.0f * 2.5f));

    std::optional<float> paid = ItemSale::sellAll(*database);
    ASSERT_TRUE(paid);
    EXPECT_FLOAT_EQ(*paid, preview.total);
    EXPECT_FLOAT_EQ(gold(), 1.0f + preview.total);
    EXPECT_FLOAT_EQ(goldDay, 0.0f) << "selling everything leaves the day's total";
    // Containers, the fragment stack and the weapon without a row remain. keys() does not sort in
    // this fixture, so the comparison relies on GetKeys returning text order.
    EXPECT_EQ(keys(), (std::vector<std::string>{"1origin_case", "2furious_case", "3akr", "9origin_case",
                                                "fragmentrare"}));
    EXPECT_TRUE(handover::MainMenuController::shouldUpdate);
}

TEST_F(ItemSaleTest, SellingEverythingFromNothingOrThroughAFailedBatchChangesNothing)
{
    EXPECT_FLOAT_EQ(ItemSale::priceOfInventory(*database).total, 0.0f);
    // An empty inventory is a success that pays 0.0, while a failure returns no value. EXPECT_EQ
    // tells the two apart, and the EXPECT_FALSE below tests for the missing value, not for zero.
    EXPECT_EQ(ItemSale::sellAll(*database), 0.0f);
    EXPECT_FLOAT_EQ(gold(), 0.0f);

    store(weapon(5, "akr", "genesis"));
    // With two weapons in the batch, a deletion that got only halfway would show as one missing
    // key.
    store(weapon(6, "akr", "genesis"));
    faults->plan().failCall(Treewright::FaultPlan::Call::Write, 1, true);
    EXPECT_FALSE(ItemSale::sellAll(*database));
    faults->plan().heal();
    EXPECT_FLOAT_EQ(gold(), 0.0f);
    database.reset();
    auto reopened = std::make_unique<SaveFile>("inventory", "/data", files);
    EXPECT_EQ(reopened->GetKeys(), (std::vector<std::string>{"5akr", "6akr"})) << "all or nothing";
}
