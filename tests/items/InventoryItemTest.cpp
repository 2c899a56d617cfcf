/*
 * Checks that an item survives its two text forms, XML and the JSON of the save file, and that
 * constructors and copies fill its fields as expected. Both forms are tested by writing an item
 * and reading it back, then by texts that must be refused. A null collection stays apart from an
 * empty one, while a sticker slot left out of the text reads back as empty.
 */
#include "items/CatalogFixture.h"
#include "items/InventoryItem.h"
#include "store/SaveJson.h"

#include <limits>

using ItemRecord = CatalogFixture;

TEST(InventoryItemXml, RoundTripsFieldForFieldNullsIncluded)
{
    InventoryItem full(true, false, true, true, true, "origin", 417, "e", "desert eagle", "Violet <Flame> & \"co\"",
                       987654321, 638'709'120'000'000'123LL, true, 3, "Dot", "", " spaced ", "");
    InventoryItem nulls;
    nulls.skin_index = -1;
    nulls.time = std::numeric_limits<int64_t>::min();
    nulls.truetime = std::numeric_limits<int64_t>::max();
    InventoryItem emptyCollection = full;
    emptyCollection.collection = "";
    for (const InventoryItem& item : {full, nulls, emptyCollection}) {
        std::string xml = item.SerializeToString(item);
        InventoryItem back = InventoryItem().DeserializeFromString(xml);
        EXPECT_EQ(back, item) << xml;
        EXPECT_EQ(back.SerializeToString(back), xml);
    }
    // Null survives for the collection but not for a sticker slot, so this item can't be compared
    // as a whole.
    InventoryItem nullSlot = nulls;
    nullSlot.sticker2.reset();
    InventoryItem back = nulls.DeserializeFromString(nullSlot.SerializeToString(nullSlot));
    EXPECT_FALSE(back.collection.has_value());
    EXPECT_EQ(back.sticker2, std::optional<std::string>("")) << "a left-out sticker slot reads back as \"\"";
    EXPECT_EQ(InventoryItem().DeserializeFromString(emptyCollection.SerializeToString(emptyCollection)).collection,
              std::optional<std::string>(""));
}

TEST(InventoryItemXml, KeepsLineEndsWhiteSpaceAndControlCharacters)
{
    // Every text a string field can hold but NUL, which the catalog refuses.
    const char* texts[] = {"a\rb", "\r\n", "\r", "line\nnext\r\n", " \t ", "\x01\x1f\x7f", "&amp; <![CDATA[x]]> &#13;",
                           "\xd0\x96\xf0\x9f\x98\x80"};
    // An XML parser turns a raw carriage return into a line feed, so "a\rb" survives only if it is
    // written in some other form. The text "&#13;" must stay five characters and not turn into a
    // carriage return.
    for (const char* text : texts) {
        InventoryItem item(true, false, false, false, false, text, 1, text, text, text, 2, 3, false, -1, text, text, text,
                           text);
        InventoryItem back = InventoryItem().DeserializeFromString(item.SerializeToString(item));
        EXPECT_EQ(back, item) << item.SerializeToString(item);
    }
}

TEST(InventoryItemXml, WritesFieldsInDeclarationOrderAndRejectsBadText)
{
    InventoryItem item;
    std::string xml = item.SerializeToString(item);
    EXPECT_NE(xml.find("<InventoryItem><isitgun>false</isitgun><isitcase>false</isitcase>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<skin_index>0</skin_index><time>0</time>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<sticker4></sticker4><isitsitckerpack>false</isitsitckerpack></InventoryItem>"),
              std::string::npos)
        << xml;
    // A number must use up its whole text, so 12x fails, and it must fit: 99999999999 is beyond a
    // 32-bit int.
    for (const char* bad : {"", "<InventoryItem><time>12x</time></InventoryItem>",
                            "<InventoryItem><st>yes</st></InventoryItem>", "<Other/>", "<InventoryItem>",
                            "<InventoryItem><smallSkin>99999999999</smallSkin></InventoryItem>"})
        EXPECT_THROW(item.DeserializeFromString(bad), std::invalid_argument) << bad;
}

TEST(InventoryItemJson, StoredFormFollowsTheDeclarationOrder)
{
    InventoryItem item(false, true, false, "furious", 0, std::nullopt, "", "", 2, 638'709'120'000'000'123LL);
    std::string text = Orlindel::Tallybook::SaveJson::encode(item.toJson());
    // The truetime must stay an integer all the way: it is above 2^53, and a double would round
    // its final 123 to 128.
    EXPECT_EQ(text, R"({"$id":"1","isitgun":false,"isitcase":true,"isitbox":false,"isitsticker":false,)"
                    R"("collection":"furious","skin_index":0,"skinrarity":null,"gun_name":"","skin_name":"",)"
                    R"("time":2,"truetime":638709120000000123,"st":false,"smallSkin":-1,"sticker1":"",)"
                    R"("sticker2":"","sticker3":"","sticker4":"","isitsitckerpack":false})");
    EXPECT_EQ(InventoryItem::fromJson(Orlindel::Tallybook::SaveJson::decode(text)), item);
}

TEST(InventoryItemJson, ReadsMissingMembersAsDefaultsAndRejectsWrongTypes)
{
    // A member given as null is null; one not given takes the default, which for a sticker slot is
    // the empty text.
    InventoryItem partial = InventoryItem::fromJson(nlohmann::ordered_json::parse(R"({"time":5,"sticker1":null})"));
    EXPECT_EQ(partial.time, 5);
    EXPECT_FALSE(partial.sticker1.has_value());
    EXPECT_EQ(partial.sticker2, std::optional<std::string>(""));
    // 4294967296 is 2^32 and would wrap to 0 in a 32-bit field, so it has to be refused instead of
    // cut. The number 1 is not taken for a bool, nor 1.5 for an index.
    for (const char* bad : {R"({"time":"5"})", R"({"isitgun":1})", R"({"skin_index":1.5})", R"({"gun_name":3})",
                            R"({"smallSkin":4294967296})", R"([1])"})
        EXPECT_THROW(InventoryItem::fromJson(nlohmann::ordered_json::parse(bad)), nlohmann::json::type_error) << bad;
}

TEST_F(ItemRecord, ConstructorsLookUpThePictureIndexAndCopyWeapons)
{
    loadCatalog({{"akr", "Worm", "1.5", "origin", "r"}});
    InventoryItem known(true, false, false, "origin", -1, "r", "AKR", "worm", 1, 2);
    EXPECT_EQ(known.smallSkin, -1) << "catalog-built skin entries carry -1";
    InventoryItem unknown(true, false, false, "origin", -1, "r", "nope", "Nothing", 1, 2, true);
    EXPECT_EQ(unknown.smallSkin, -1);
    EXPECT_TRUE(unknown.st);
    EXPECT_EQ(unknown.sticker1, std::optional<std::string>(""));
    InventoryItem given(true, false, false, "origin", -1, "r", "akr", "Worm", 1, 2, false, 7);
    EXPECT_EQ(given.smallSkin, 7);
    // The known and the unknown skin both ended in -1, so this shows that the known one really is
    // listed and found in either case; its -1 is the entry's own value.
    ASSERT_NE(SkinsController::findIgnoringCase("AKR", "WORM"), nullptr);

    InventoryItem pack(false, false, false, true, "shine", 0, "", "", "", 4, 5);
    EXPECT_TRUE(pack.isitsitckerpack);
    InventoryItem container(false, true, true, "origin", 3, "r", "case", "origin", 9, 10);
    container.isitsticker = true;
    container.isitsitckerpack = true;
    container.sticker3 = "Dot";
    // The copy becomes a weapon whatever the source was: the other four kind flags are cleared,
    // while times, collection and stickers are carried over.
    InventoryItem copy = InventoryItem::weaponCopy(container);
    EXPECT_TRUE(copy.isitgun);
    EXPECT_FALSE(copy.isitcase || copy.isitbox || copy.isitsticker || copy.isitsitckerpack);
    EXPECT_EQ(copy.collection, container.collection);
    EXPECT_EQ(copy.time, 9);
    EXPECT_EQ(copy.sticker3, std::optional<std::string>("Dot"));
}

TEST(InventoryItemStickers, ListsTheSlotsInOrder)
{
    InventoryItem item;
    EXPECT_EQ(item.getItemStickers(), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_FALSE(item.doesGunHaveAppliedStickers());
    item.sticker3 = "Dot";
    // A null slot is listed as empty text, so the list keeps its four places, and the single
    // filled slot is enough to count as stickered.
    item.sticker1.reset();
    EXPECT_EQ(item.getItemStickers(), (std::vector<std::string>{"", "", "Dot", ""}));
    EXPECT_TRUE(item.doesGunHaveAppliedStickers());
}
