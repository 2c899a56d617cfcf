// Checks the shipped catalog and sticker list against the keys that the game
// code names: fixed drop lists, prizes, fragment kinds, weapon tables.

#include "engine/services/Application.h"
#include "engine/services/LogCapture.h"
#include "items/FragmentController.h"
#include "items/InventoryItemsController.h"
#include "items/StickersController.h"
#include "items/screens/GridList.h"
#include "items/ui/SmallGunLoader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Keys of the name, scale and sticker tables that the preloaded small-picture
// sheets (SmallGunLoader::weaponKeys) do not cover.
const char* const kMoreWeaponKeys[] = {"akimbo uzi", "mantis", "flash", "smoke", "he", "molotov", "thermite"};

class ShippedContent : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Application::Config config = engine::Application::defaultConfig();
        config.contentPath = CASEROLL_CONTENT_DIR;
        engine::Application::configure(config);
        catalog.LoadInventory();
        stickers.loadStickerFile(engine::Application::streamingAssetsPath() / "stickers.json");
    }
    void TearDown() override { engine::Application::configure(engine::Application::defaultConfig()); }

    const InventoryItemSolid& row(const std::string& gun, const std::string& skin)
    {
        const InventoryItemSolid* found = catalog.getInventoryItemByKeys(gun, skin);
        if (!found) {
            ADD_FAILURE() << "no catalog row " << gun << " / " << skin;
            static const InventoryItemSolid none;
            return none;
        }
        return *found;
    }

    std::vector<InventoryItemSolid> rowsOf(const std::string& collection, bool stickers_) const
    {
        std::vector<InventoryItemSolid> rows;
        for (const InventoryItemSolid& r : catalog.InventoryItems())
            if (r.Collection == collection && (r.Key == "sticker") == stickers_)
                rows.push_back(r);
        return rows;
    }

    static std::set<std::string> rarities(const std::vector<InventoryItemSolid>& rows, size_t first, size_t end)
    {
        std::set<std::string> found;
        for (size_t i = first; i < end && i < rows.size(); ++i)
            if (rows[i].Key != "case" && rows[i].Key != "box")
                found.insert(rows[i].Rarity);
        return found;
    }

    engine::LogCapture log;
    InventoryItemsController catalog;
    StickersController stickers;
};

} // namespace

TEST_F(ShippedContent, LoadsCleanlyWithKnownCodesAndUniquePairs)
{
    EXPECT_GT(catalog.InventoryItems().size(), 150u);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
    std::set<std::pair<std::string, std::string>> pairs;
    for (const InventoryItemSolid& r : catalog.InventoryItems()) {
        EXPECT_TRUE(pairs.emplace(r.Key, r.SkinName).second) << "duplicate " << r.Key << " / " << r.SkinName;
        std::set<std::string> codes{"c", "unc", "r", "e", "l", "a"};
        if (r.Key == "fragment")
            codes.insert("n");
        EXPECT_TRUE(codes.count(r.Rarity)) << r.Key << " / " << r.SkinName << ": " << r.Rarity;
        EXPECT_GT(r.Price, 0.0f) << r.Key << " / " << r.SkinName;
        if (r.Collection == "nameless") {
            EXPECT_EQ(r.Rarity, "a") << r.Key << " / " << r.SkinName;
        }
    }
}

TEST_F(ShippedContent, HoldsEveryFixedPairWithItsRarity)
{
    // Every pair of the preview's fixed lists is found the way the preview
    // looks it up; the fragment stacks' lists carry their word's rarity (the
    // "nameless" skins "a").
    InventoryItemsController::startUp().LoadInventory();
    for (const std::string& list : GridList::fixedListNames()) {
        std::string rarity = FragmentController::getCorrectedRarity(list);
        if (rarity == "n")
            rarity = "a";
        for (const auto& [gun, skin] : GridList::fixedList(list)) {
            std::optional<InventoryItemSolid> found = GridList::loadFixedItem(gun, skin);
            if (!found) {
                ADD_FAILURE() << list << ": no catalog row " << gun << " / " << skin;
            } else if (list != "gift") {
                EXPECT_EQ(found->Rarity, rarity) << list << ": " << gun << " / " << skin;
            }
        }
    }
    for (const char* collection : {"origin", "furious", "rival"}) {
        EXPECT_EQ(row("case", collection).Collection, collection);
        EXPECT_EQ(row("box", collection).Collection, collection);
    }
    EXPECT_EQ(row("box", "gift").Collection, "gift");
    EXPECT_EQ(row("box", "chameleon").Collection, "chameleon");
    for (const char* name : {"sting/Mimicry", "flash/Solar", "awm/Sport V2", "karambit/Gold"}) {
        std::string text(name);
        EXPECT_EQ(row(text.substr(0, text.find('/')), text.substr(text.find('/') + 1)).Collection, "nameless");
    }
    const InventoryItemSolid& fatalCombo = row("mac10", "fatal combo");
    EXPECT_EQ(fatalCombo.Collection, "legends");
    EXPECT_EQ(fatalCombo.Rarity, "l");
    const InventoryItemSolid& forestSpirit = row("p350", "forest spirit");
    EXPECT_EQ(forestSpirit.Collection, "furious");
    EXPECT_EQ(forestSpirit.Rarity, "a");
    const std::pair<const char*, const char*> fragments[] = {{"uncommon", "unc"}, {"rare", "r"},  {"epic", "e"},
                                                             {"legendary", "l"},  {"arcane", "a"}, {"nameless", "n"}};
    for (const auto& [word, code] : fragments) {
        EXPECT_EQ(row("fragment", word).Rarity, code);
        EXPECT_EQ(row("fragment", word).Collection, "brimhold 2");
    }
}

TEST_F(ShippedContent, HasEveryWeaponKeyAndTheGlovesCollections)
{
    std::set<std::string> keys;
    std::set<std::string> gloves;
    for (const InventoryItemSolid& r : catalog.InventoryItems()) {
        keys.insert(r.Key);
        if (r.Key == "gloves")
            gloves.insert(r.Collection);
    }
    for (const std::string& key : SmallGunLoader::weaponKeys())
        EXPECT_TRUE(keys.count(key)) << key;
    for (const char* key : kMoreWeaponKeys)
        EXPECT_TRUE(keys.count(key)) << key;
    EXPECT_FALSE(keys.count("tec9")) << "one key for that weapon";
    for (const char* collection : {"chameleon", "empire", "subject x", "prey", "reforged", "ny2022"})
        EXPECT_TRUE(gloves.count(collection)) << collection;
}

TEST_F(ShippedContent, EveryContainerDropsEveryRarityItsOddsDraw)
{
    std::set<std::string> withBothContainers;
    for (const InventoryItemSolid& r : catalog.InventoryItems())
        if (r.Key == "box" && catalog.getInventoryItemByKeys("case", r.SkinName))
            withBothContainers.insert(r.SkinName);
    EXPECT_GE(withBothContainers.size(), 5u);
    const std::set<std::string> boxOdds{"c", "unc", "r", "e", "l", "a"};
    const std::set<std::string> caseOdds{"r", "e", "l", "a"};
    for (const std::string& collection : withBothContainers) {
        std::vector<InventoryItemSolid> rows = rowsOf(collection, false);
        ASSERT_GT(rows.size(), 12u) << collection;
        // With its box picture the collection splits: the box all but the last
        // four rows, the case all but the first eight; without it both get all.
        EXPECT_EQ(rarities(rows, 0, rows.size() - 4), boxOdds) << collection;
        EXPECT_EQ(rarities(rows, 8, rows.size()), caseOdds) << collection;
    }
    for (const char* pack : {"shine", "hw 2019"})
        EXPECT_EQ(rarities(rowsOf(pack, true), 0, 100), caseOdds) << pack;
}

TEST_F(ShippedContent, StickerListAgreesWithTheCatalog)
{
    ASSERT_FALSE(stickers.SkinsDictionary.empty());
    size_t count = 0;
    for (const auto& [pack, list] : stickers.SkinsDictionary)
        for (const StickerItem& sticker : list) {
            ++count;
            const InventoryItemSolid& r = row("sticker", sticker.name);
            EXPECT_EQ(r.Collection, pack) << sticker.name;
            EXPECT_EQ(r.Rarity, sticker.rarity) << sticker.name;
            EXPECT_FLOAT_EQ(r.Price, sticker.price) << sticker.name;
        }
    EXPECT_EQ(count, catalog.getAllStickers().size());
}
