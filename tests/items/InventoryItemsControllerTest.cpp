/*
 * Checks the process-wide item catalog from its text to the answers given out of it. A test writes
 * a catalog text, the fixture drops the old catalog and starts a new one, and the rows that pass
 * stay in file order. That order matters later: key lookups take the first match, drop lists are
 * cut by position and a random index counts along it. Bad rows cost a warning each, while a text
 * that can't be read at all costs one error and leaves the catalog empty.
 */
#include "items/CatalogFixture.h"

#include <cmath>
#include <optional>
#include <vector>

using Catalog = CatalogFixture;

TEST(PriceText, ParsesLocaleFreeWithTheTrailingF)
{
    struct Case {
        const char* text;
        std::optional<float> price;
    };
    // Each small f is dropped wherever it stands, so f1f0f reads as 10, but a capital F is
    // refused. Size is judged on the whole number and not on the exponent alone: 12345e-54 is
    // about 1.2e-50 and becomes 0, 0.001e42 is 1e39 and exceeds a float's 3.4e38, and 0e99 is
    // plainly 0.
    const Case cases[] = {
        {"12.5f", 12.5f},   {"  12.5f  ", 12.5f}, {"1e3", 1000.0f}, {"-2", -2.0f},   {"+3.25", 3.25f},
        {"7", 7.0f},        {".5", 0.5f},         {"1.5E-1f", 0.15f}, {"f1f0f", 10.0f},
        {"", std::nullopt}, {"f", std::nullopt},  {"abc", std::nullopt}, {"1,5", std::nullopt},
        {"12.5F", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e40", std::nullopt},
        {"+-1", std::nullopt}, {"1 000", std::nullopt}, {"0x10", std::nullopt}, {"1e", std::nullopt},
        // Too small for a float: a price of 0; too large: no price.
        {"1e-50", 0.0f}, {"-1e-50f", 0.0f}, {"0.00000000000000000000000000000000000000000000000001", 0.0f},
        {"1e-99999999999999999999", 0.0f}, {"1e-40", 1e-40f}, {"0e99", 0.0f}, {"12345e-54", 0.0f},
        {"1e99999999999999999999", std::nullopt}, {"0.001e42", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<float> parsed = InventoryItemsController::parsePrice(c.text);
        ASSERT_EQ(parsed.has_value(), c.price.has_value()) << c.text;
        if (c.price) {
            EXPECT_FLOAT_EQ(*parsed, *c.price) << c.text;
        }
    }
}

TEST_F(Catalog, LoadsRowsInOrderAndCountsThem)
{
    InventoryItemsController& catalog = loadCatalog({
        {"akr", "Worm", "1.5f", "origin", "unc"},
        {"case", "origin", " 120 ", "origin", "c"},
    });
    ASSERT_EQ(catalog.InventoryItems().size(), 2u);
    EXPECT_EQ(catalog.InventoryItems()[0], (InventoryItemSolid{"akr", "Worm", 1.5f, "origin", "unc"}));
    EXPECT_EQ(catalog.InventoryItems()[1].Price, 120.0f);
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "Завантажено 2 предметів."));
    EXPECT_EQ(InventoryItemsController::Instance(), &catalog);
    // A second start hands back the catalog already loaded, so a new text needs a reset first.
    EXPECT_EQ(&InventoryItemsController::startUp(), &catalog) << "one catalog per process";
}

TEST_F(Catalog, SkipsMalformedRowsWithAWarningNamingThem)
{
    InventoryItemsController& catalog = loadCatalogText(R"([
        {"Key":"akr","SkinName":"Worm","Price":"1.5f","Collection":"origin","Rarity":"unc"},
        {"Key":"awm","SkinName":"Broken","Price":"cheap","Collection":"origin","Rarity":"r"},
        {"Key":"usp","SkinName":"NoRarity","Price":"2","Collection":"origin"},
        {"Key":"m4","SkinName":"Number","Price":3,"Collection":"origin","Rarity":"r"},
        17,
        {"Key":"p90","SkinName":"Last","Price":"4","Collection":"origin","Rarity":"e"}
    ])");
    ASSERT_EQ(catalog.InventoryItems().size(), 2u);
    EXPECT_EQ(catalog.InventoryItems()[1].SkinName, "Last");
    // Rows 2 to 5 fail with one warning each in file order, so warnings[0] is about row 2 and
    // warnings[3] about row 5.
    std::vector<std::string> warnings = log.lines(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_NE(warnings[0].find("row 2 \"awm\" \"Broken\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("\"cheap\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("\"usp\" \"NoRarity\""), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[3].find("row 5"), std::string::npos) << warnings[3];
}

TEST_F(Catalog, ReadsATextSavedWithAByteOrderMark)
{
    InventoryItemsController& catalog = loadCatalogText("\xEF\xBB\xBF" + catalogText({{"akr", "Worm", "1", "origin", "r"}}));
    ASSERT_EQ(catalog.InventoryItems().size(), 1u);
    EXPECT_EQ(catalog.InventoryItems()[0].Key, "akr");
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

TEST_F(Catalog, MalformedOrMissingTextLeavesItEmpty)
{
    for (const char* text : {"[{\"Key\":", "{\"Key\":\"akr\"}", ""}) {
        log.clear();
        EXPECT_TRUE(loadCatalogText(text).InventoryItems().empty()) << text;
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1u) << text;
        EXPECT_EQ(loadCatalogText(text).getRandomInventoryItem(), nullptr);
    }
    // Without the reset, startUp would return the loaded catalog and never look for the removed
    // file.
    resetCatalog();
    std::filesystem::remove(content.dataPath().parent_path() / "content" / "resources" / "InventoryItems.json");
    EXPECT_TRUE(InventoryItemsController::startUp().InventoryItems().empty());
}

TEST_F(Catalog, KeyLookupsAnswerTheFirstMatchingRow)
{
    InventoryItemsController& catalog = loadCatalog({
        {"akr", "Worm", "1", "origin", "unc"},
        {"akr", "worm", "2", "rival", "r"},
        {"akr", "Worm", "3", "furious", "e"},
    });
    // Rows 1 and 3 share these keys in full; the price of 1 shows that the earlier one wins.
    const InventoryItemSolid* row = catalog.getInventoryItemByKeys("akr", "Worm");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Price, 1.0f);
    EXPECT_EQ(catalog.getItemCollection("akr", "worm"), "rival") << "keys compare case-sensitively";
    EXPECT_EQ(catalog.getInventoryItemByKeys("akr", "Missing"), nullptr);
    EXPECT_EQ(catalog.getItemCollection("nope", "Worm"), "");
}

// A collection of 20 weapon rows, two sticker rows, and rows elsewhere.
class DropLists : public CatalogFixture {
protected:
    // The position within its kind is part of each origin name, s1 to s20 and t1 to t10, so a cut
    // can be read off the names.
    void SetUp() override
    {
        std::string text = "[";
        for (int i = 1; i <= 20; ++i)
            text += R"({"Key":"akr","SkinName":"s)" + std::to_string(i) +
                    R"(","Price":"1","Collection":"origin","Rarity":"r"},)";
        for (int i = 1; i <= 10; ++i)
            text += R"({"Key":"sticker","SkinName":"t)" + std::to_string(i) +
                    R"(","Price":"1","Collection":"origin","Rarity":"r"},)";
        text += R"({"Key":"akr","SkinName":"other","Price":"1","Collection":"rival","Rarity":"r"},)";
        text += R"({"Key":"fragment","SkinName":"rare","Price":"1","Collection":"brimhold 2","Rarity":"r"},)";
        text += R"({"Key":"akr","SkinName":"f1","Price":"1","Collection":"brimhold 2","Rarity":"r"}])";
        loadCatalogText(text);
    }

    static std::vector<std::string> skins(const std::vector<InventoryItemSolid>& rows)
    {
        std::vector<std::string> names;
        for (const InventoryItemSolid& row : rows)
            names.push_back(row.SkinName);
        return names;
    }
    // Both ends count: range("t", 9, 10) is t9 and t10.
    static std::vector<std::string> range(const char* prefix, int first, int last)
    {
        std::vector<std::string> names;
        for (int i = first; i <= last; ++i)
            names.push_back(prefix + std::to_string(i));
        return names;
    }
};

TEST_F(DropLists, CutByContainerKindWhenTheCollectionHasABox)
{
    // Added after SetUp loaded the catalog, so the box pictures must be looked for when a list is
    // asked for. The rival collection gets none.
    content.addSprite("inventaryCases/originbox");
    content.addSprite("inventaryCases/brimhold 2box");
    InventoryItemsController& catalog = *InventoryItemsController::Instance();
    struct Case {
        const char* collection;
        bool stickerPack, box;
        std::vector<std::string> expected;
    };
    // A box takes the front of the list, 16 weapons or 6 stickers. The other container skips the
    // first 8, so 20 weapons leave s9 to s20 and 10 stickers leave t9 and t10; both kinds can hold
    // s9 to s16. The brimhold 2 collection has a box picture yet stays whole: skipping 8 would
    // leave none of its 2 rows.
    const Case cases[] = {
        {"origin", false, true, range("s", 1, 16)},
        {"origin", false, false, range("s", 9, 20)},
        {"origin", true, true, range("t", 1, 6)},
        {"origin", true, false, range("t", 9, 10)},
        {"brimhold 2", false, false, {"rare", "f1"}},
        {"rival", false, true, {"other"}},
        {"nowhere", false, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(skins(catalog.getItemsOfCollection(c.collection, c.stickerPack, c.box)), c.expected)
            << c.collection << " stickerPack=" << c.stickerPack << " box=" << c.box;
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "Collection = origin"));
}

TEST_F(DropLists, UncutWithoutABoxPicture)
{
    InventoryItemsController& catalog = *InventoryItemsController::Instance();
    // The same call gives only s9 to s20 once the collection has a box picture.
    EXPECT_EQ(skins(catalog.getItemsOfCollection("origin", false, false)), range("s", 1, 20));
    EXPECT_EQ(skins(catalog.getAllStickers()), range("t", 1, 10));
}

TEST_F(Catalog, RandomPicksStayInsideTheirSet)
{
    // For the range 10 to 10, both ends included, Cheap at 9.99 and Dear at 10.01 fall outside.
    // The case and the sticker cost 10 as well but are left out by kind.
    InventoryItemsController& catalog = loadCatalog({
        {"case", "origin", "10", "origin", "c"},
        {"akr", "Cheap", "9.99", "origin", "c"},
        {"akr", "Ten", "10", "origin", "r"},
        {"sticker", "Dot", "10", "shine", "r"},
        {"awm", "AlsoTen", "10", "origin", "e"},
        {"m4", "Dear", "10.01", "origin", "l"},
    });
    for (int i = 0; i < 200; ++i) {
        const InventoryItemSolid* row = catalog.getRandomInventoryItemTillSomePrice(10, 10);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->SkinName == "Ten" || row->SkinName == "AlsoTen") << row->SkinName;
        const InventoryItemSolid* sticker = catalog.getRandomSticker();
        ASSERT_NE(sticker, nullptr);
        EXPECT_EQ(sticker->SkinName, "Dot");
    }
    // The next pick is index 1. From 0 to 100 the candidates are Cheap, Ten, AlsoTen and Dear, so
    // it is Ten.
    engine::RandomSource::system().script({1});
    EXPECT_EQ(catalog.getRandomInventoryItemTillSomePrice(0, 100)->SkinName, "Ten") << "index in catalog order";
    EXPECT_EQ(catalog.getRandomInventoryItemTillSomePrice(11, 100), nullptr);
    // A lower bound above the upper one matches no row and so gives nullptr.
    EXPECT_EQ(catalog.getRandomInventoryItemTillSomePrice(10.5f, 10.2f), nullptr);
}
