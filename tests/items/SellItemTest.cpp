/*
 * Loads small catalogs and checks the prices and lists made from them. A row is gun key, skin key,
 * price, collection and rarity. Prices are asked for directly, while the lists of SellItem and
 * SkinsController are built by startUp and init and then read through items(). Both lists are
 * static state that outlives a single call, so the order of loading the catalog and building a
 * list decides what the list holds.
 */
#include "items/CatalogFixture.h"

using PriceList = CatalogFixture;

namespace {

// Fixes all that does not matter to the price; an empty string leaves that sticker slot unused.
InventoryItem weapon(const char* gun, const char* skin, bool st, const char* s1, const char* s2, const char* s3,
                     const char* s4)
{
    return InventoryItem(true, false, false, false, false, "origin", -1, "r", gun, skin, 1, 1, st, -1, s1, s2, s3,
                         s4);
}

} // namespace

TEST_F(PriceList, PricesAnItemWithStatTrackAndStickers)
{
    // The repeated rows for "Worm" and the sticker "Dot" cost far more than the first ones, so a
    // lookup that took a later row would miss the expected price clearly.
    loadCatalog({
        {"akr", "Worm", "1.5", "origin", "r"},
        {"akr", "Worm", "99", "origin", "r"},
        {"sticker", "Dot", "0.4", "shine", "r"},
        {"sticker", "Star", "0.6", "shine", "r"},
        {"awm", "Dot", "50", "origin", "r"},
        {"sticker", "Dot", "70", "shine", "r"},
        {"awm", "Ring", "8", "origin", "r"},
    });
    struct Case {
        InventoryItem item;
        float price;
    };
    // StatTrack multiplies the weapon's price by ten, and then half the price of each sticker is
    // added: 1.5 * 10 + 0.4 / 2 + 0.6 / 2 = 15.5. The same sticker counts once per slot, so four
    // Dots add 0.8. A weapon or sticker that is not in the catalog counts as 0 and does not stop
    // the sum, which is why "Nothing" with a Star still costs 0.3.
    const Case cases[] = {
        {weapon("akr", "Worm", false, "", "", "", ""), 1.5f},
        {weapon("akr", "Worm", true, "", "", "", ""), 15.0f},
        {weapon("akr", "Worm", true, "Dot", "", "Star", ""), 15.5f},
        {weapon("akr", "Worm", false, "Dot", "Dot", "Dot", "Dot"), 1.5f + 0.8f},
        {weapon("akr", "Worm", false, "Unknown", "", "", ""), 1.5f},
        {weapon("akr", "Nothing", true, "Star", "", "", ""), 0.3f},
        // No "sticker" row: the first row of any kind with that skin key.
        {weapon("akr", "Worm", false, "Ring", "", "", ""), 1.5f + 4.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SellItem::getPriceOfItemWithStickers(c.item), c.price)
            << c.item.SerializeToString(c.item);
    EXPECT_FLOAT_EQ(SellItem::getCurrentPrice("akr", "Worm"), 1.5f) << "the first row's price";
    // Skin keys are matched with their case, and a miss gives 0.
    EXPECT_EQ(SellItem::getCurrentPrice("akr", "worm"), 0.0f);
}

TEST_F(PriceList, ListsEveryRowAndSkinsOnlyThePricedOnes)
{
    loadCatalog({
        {"akr", "Worm", "1.5", "origin", "r"},
        {"akr", "Free", "0", "origin", "r"},
        {"case", "origin", "100", "origin", "c"},
    });
    SellItem::startUp();
    SkinsController::init();
    ASSERT_EQ(SellItem::items().size(), 3u);
    EXPECT_EQ(SellItem::items()[1].gun_key, "akr");
    EXPECT_EQ(SellItem::items()[1].price, 0.0f);
    // The free row is left out here although SellItem keeps it, so the container moves up to index
    // 1.
    ASSERT_EQ(SkinsController::items().size(), 2u);
    const WeaponItem& skin = SkinsController::items()[0];
    EXPECT_EQ(skin.gunkey, "akr");
    EXPECT_EQ(skin.skinkey, "Worm");
    EXPECT_EQ(skin.rarity, "r");
    EXPECT_EQ(skin.smallGun, -1);
    EXPECT_EQ(skin.collection, "origin");
    EXPECT_EQ(SkinsController::items()[1].gunkey, "case") << "containers are skins too";
}

TEST_F(PriceList, ListsKeepTheirFirstBuildUnlessItWasEmpty)
{
    resetCatalog();
    // With no rows the list still counts as built, but being empty it may be built again.
    SkinsController::init();
    SellItem::startUp();
    EXPECT_TRUE(SkinsController::isBuilt());
    EXPECT_TRUE(SkinsController::items().empty());

    // Built before the catalog existed: built again once it has rows.
    loadCatalog({{"akr", "Worm", "1.5", "origin", "r"}});
    // Drops the rows held in memory while the file stays on disk. The init below then finds
    // nothing, because it does not read the file itself; only startUp does.
    InventoryItemsController::resetForTests();
    content.write("resources/InventoryItems.json", catalogText({{"akr", "Worm", "1.5", "origin", "r"}}));
    SkinsController::init();
    EXPECT_TRUE(SkinsController::items().empty()) << "still no catalog";
    InventoryItemsController::startUp();
    SkinsController::init();
    EXPECT_EQ(SkinsController::items().size(), 1u);
    // This test calls SellItem::startUp only while the catalog is empty, yet the price is found,
    // so the lookup is not tied to that first empty build.
    EXPECT_FLOAT_EQ(SellItem::getCurrentPrice("akr", "Worm"), 1.5f);

    // Built from rows: a second init keeps the first list.
    content.write("resources/InventoryItems.json", catalogText({{"awm", "Ring", "2", "origin", "r"}}));
    // The catalog really holds the "awm" row before init is called. Finding "akr" afterwards
    // therefore shows that init left the filled list alone.
    InventoryItemsController::resetForTests();
    InventoryItemsController::startUp();
    SkinsController::init();
    ASSERT_EQ(SkinsController::items().size(), 1u);
    EXPECT_EQ(SkinsController::items()[0].gunkey, "akr");
}
