/*
 * Keeps inventory items in a save file held in memory and checks that they come back equal, that
 * an item's kind decides the shape of its key, and that the searches for a free id or running
 * number step over taken keys. GoogleTest builds a new fixture object per test, so a test starts
 * with its own empty database. Tests write through Set, then read back through Get or through the
 * SaveKeys searches, which look in that same database.
 */
#include "engine/services/RandomSource.h"
#include "items/CatalogFixture.h"
#include "items/SaveKeys.h"
#include "store/BplusTreeBadKeyValue.h"
#include "store/MemoryFileSystem.h"
#include "store/SaveFile.h"

#include <gtest/gtest.h>

using Orlindel::Tallybook::SaveFile;

class StoredItems : public ::testing::Test {
protected:
    // Runs while the member below is being initialised, so "/data" is there by the time SaveFile
    // receives the file system.
    static std::shared_ptr<Treewright::MemoryFileSystem> folder()
    {
        auto files = std::make_shared<Treewright::MemoryFileSystem>();
        files->addDirectory("/data");
        return files;
    }

    SaveFile database{"inventory", "/data", folder()};
};

TEST_F(StoredItems, RoundTripFieldForFieldNullCollectionIncluded)
{
    InventoryItem full(true, false, false, false, false, "origin", 417, "e", "desert eagle", "Violet Flame",
                       987654321, 638'709'120'000'000'123LL, true, 3, "Dot", "", "Star", "");
    InventoryItem nulls;
    // A default item has a null collection but empty-string stickers. Clearing one sticker puts
    // both forms into one record, so a store that turned null into "" or the reverse would fail
    // the checks below.
    nulls.sticker4.reset();
    ASSERT_TRUE(database.IsOpen());
    database.Set(SaveKeys::forItem(full), full);
    database.Set("nulls", nulls);
    EXPECT_EQ(database.Get<InventoryItem>("987654321desert eagle"), full);
    std::optional<InventoryItem> back = database.Get<InventoryItem>("nulls");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, nulls);
    EXPECT_FALSE(back->collection.has_value());
    EXPECT_FALSE(back->sticker4.has_value());
    EXPECT_EQ(back->sticker3, std::optional<std::string>(""));
}

TEST_F(StoredItems, KeysFollowTheItemKind)
{
    struct Case {
        InventoryItem item;
        const char* key;
    };
    // Weapons and stickers are keyed by id and gun name, as in 123 + "akr". Cases, boxes and packs
    // use number, collection and "_case". A fragment carries the case flag too, but its key is
    // "fragment" plus the rarity with no number, so fragments of one rarity share one key.
    const Case cases[] = {
        {InventoryItem(true, false, false, "origin", -1, "r", "akr", "Worm", 123, 1, false, -1), "123akr"},
        {InventoryItem(true, false, false, "shine", -1, "r", "sticker", "Dot", 7, 1, false, -1), "7sticker"},
        {InventoryItem(false, true, false, "origin", 0, "", "", "", 5, 1, false, -1), "5origin_case"},
        {InventoryItem(false, false, true, "gift", 0, "", "", "", 1, 1, false, -1), "1gift_case"},
        {InventoryItem(false, false, false, true, "hw 2019", 0, "", "", "", 3, 1), "3hw 2019_case"},
        {InventoryItem(false, true, false, "brimhold 2", 12, "e", "fragment", "epic", 1, 1, false, -1),
         "fragmentepic"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveKeys::forItem(c.item), c.key);
}

TEST_F(StoredItems, TheLongestKeyACatalogRowMayMakeIsStored)
{
    // The catalog keeps a row only when SaveKeys::longestForRow fits this limit.
    InventoryItemSolid row{std::string(SaveKeys::kMaxKeyBytes - 9, 'k'), "s", 1.0f, "c", "r"};
    // The row's name is nine bytes below the limit, which leaves room for the nine digits of the
    // largest id, kIdLimit - 1. One byte more and Set throws.
    const std::string key = SaveKeys::longestForRow(row);
    ASSERT_EQ(key.size(), SaveKeys::kMaxKeyBytes);
    InventoryItem item(true, false, false, false, false, "c", -1, "r", row.Key, "s", SaveKeys::kIdLimit - 1, 1, false,
                       -1, "", "", "", "");
    EXPECT_EQ(SaveKeys::forItem(item), key);
    database.Set(key, item);
    EXPECT_EQ(database.Get<InventoryItem>(key), item);
    EXPECT_THROW(database.Set(key + "k", item), Treewright::BplusTreeBadKeyValue);
}

TEST_F(StoredItems, NewIdsAndRunningNumbersSkipTakenKeys)
{
    database.Set("2furious_case", InventoryItem());
    database.Set("3furious_case", InventoryItem());
    // The last argument is the number used last, and the search begins one above it. After 0 the
    // free number is 1; after 1 both 2 and 3 are taken, so it is 4. Keys of "furious" do not hold
    // back "origin".
    EXPECT_EQ(SaveKeys::nextFreeCount(database, "furious", 0), 1);
    EXPECT_EQ(SaveKeys::nextFreeCount(database, "furious", 1), 4);
    EXPECT_EQ(SaveKeys::nextFreeCount(database, "origin", 1), 2);

    database.Set("17akr", InventoryItem());
    // The first two draws hit the stored "17akr" and are thrown away; the third gives 18.
    engine::RandomSource::system().script({17, 17, 18});
    auto keyOf = [](int64_t id) { return SaveKeys::weapon(id, "akr"); };
    EXPECT_EQ(SaveKeys::newItemId(database, keyOf), 18);

    engine::LogCapture log;
    engine::RandomSource::system().script(std::vector<double>(1000, 17));
    EXPECT_FALSE(SaveKeys::newItemId(database, keyOf)) << "gives up instead of replacing";
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
    engine::RandomSource::system().seed(1);
}
