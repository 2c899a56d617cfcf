/*
 * Checks the catalog text reader against hand-written expectations and against a second reading of
 * the same text through a JSON library. That second reading applies the same row rules to a parsed
 * document, and a shared helper compares the kept rows and the number of skipped ones. One sample
 * with good and bad rows feeds several tests, among them one that damages it at random thousands
 * of times. Only the hand-written cases check the wording of the warnings.
 */
#include "items/CatalogTextReader.h"
#include "items/InventoryItemsController.h"
#include "items/SaveKeys.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>

namespace {

// The same rules over a parsed document, as a reference for the reader.
std::optional<CatalogTextReader::Result> readWithDocument(const std::string& text)
{
    // With exceptions turned off, broken text gives a discarded value instead of a throw, and that
    // becomes nullopt below.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_array())
        return std::nullopt;
    CatalogTextReader::Result result;
    for (const nlohmann::json& element : document) {
        std::optional<InventoryItemSolid> row;
        if (element.is_object()) {
            InventoryItemSolid candidate;
            std::string price;
            bool complete = true;
            std::pair<const char*, std::string*> members[] = {{"Key", &candidate.Key}, {"SkinName", &candidate.SkinName},
                                                              {"Price", &price}, {"Collection", &candidate.Collection},
                                                              {"Rarity", &candidate.Rarity}};
            for (auto& [name, target] : members) {
                // A parsed object keeps one value per name, the last one given, so a row with
                // "Key":"m4" and then "Key":"m4a1" is found as m4a1.
                auto it = element.find(name);
                if (it == element.end() || !it->is_string())
                    complete = false;
                else
                    *target = it->get<std::string>();
            }
            std::optional<float> parsed = complete ? InventoryItemsController::parsePrice(price) : std::nullopt;
            if (parsed) {
                candidate.Price = *parsed;
                if (!CatalogTextReader::unstorable(candidate))
                    row = candidate;
            }
        }
        // Each element lands in exactly one of the two lists. The empty text is a mere
        // placeholder, as only the number of skipped rows is compared.
        if (row)
            result.rows.push_back(*row);
        else
            result.skipped.push_back("");
    }
    return result;
}

// An ASSERT here leaves only this helper, not the test that called it, so a loop over many texts
// goes on unless it checks for failure itself.
void expectSameAsDocument(const std::string& text)
{
    std::optional<CatalogTextReader::Result> read = CatalogTextReader::read(text);
    std::optional<CatalogTextReader::Result> reference = readWithDocument(text);
    ASSERT_EQ(read.has_value(), reference.has_value()) << text;
    if (!read)
        return;
    EXPECT_EQ(read->rows, reference->rows) << text;
    EXPECT_EQ(read->skipped.size(), reference->skipped.size()) << text;
}

// Seven elements, of which the first and the sixth are kept. The raw strings pass the backslash
// escapes on to the reader undecoded, while the "\n" between them is a real line end.
const std::string kSample =
    R"( [ {"Key":"akr","SkinName":"W\"o\\rm \u00e9\ud83d\ude00","Price":"1.5f","Collection":"origin","Rarity":"r",)"
    R"("extra":{"a":[1,-2.5e+3,true,false,null,{}]}},)"
    "\n"
    R"({"Key":"awm","SkinName":"x","Price":3,"Collection":"c","Rarity":"e"}, 17, [], "text",)"
    R"({"Rarity":"a","Collection":"c","Price":" 2 ","SkinName":"y","Key":"m4","Key":"m4a1"},)"
    R"({"Key":"usp","SkinName":"z","Price":"no","Collection":"c","Rarity":"c"}] )";

} // namespace

TEST(CatalogTextReader, ReadsRowsAndNamesTheSkippedOnes)
{
    std::optional<CatalogTextReader::Result> read = CatalogTextReader::read(kSample);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->rows.size(), 2u);
    EXPECT_EQ(read->rows[0].SkinName, "W\"o\\rm \xc3\xa9\xf0\x9f\x98\x80");
    EXPECT_EQ(read->rows[1], (InventoryItemSolid{"m4a1", "y", 2.0f, "c", "a"})) << "the last of duplicate members";
    // Rows count from 1 and kept ones take a number too, so usp is row 7 though it is the fifth
    // one skipped.
    EXPECT_EQ(read->skipped, (std::vector<std::string>{
                                 "row 2 \"awm\" \"x\": member \"Price\" is a number, not text",
                                 "row 3: a number, not an object",
                                 "row 4: a list, not an object",
                                 "row 5: text, not an object",
                                 "row 7 \"usp\" \"z\": price \"no\" is not a number",
                             }));
    expectSameAsDocument(kSample);
}

TEST(CatalogTextReader, RefusesWhatIsNotAJsonArray)
{
    // A fault of form anywhere gives no result at all, unlike a bad row, which is only skipped:
    // the element 17 costs one row, 01 the whole text.
    for (const char* text : {"", "  ", "{}", "17", "\"[]\"", "[", "[,]", "[{}", "[{},]", "[1 2]", "[01]", "[1.]",
                             "[-]", "[.5]", "[1e]", "[tru]", "[nul]", "[\"a]", "[\"\\x\"]", "[\"\\u12\"]",
                             "[\"\\udc00\"]", "[\"\\ud800x\"]", "[\"tab\there\"]", "[{\"Key\" \"a\"}]",
                             "[{\"Key\":}]", "[{1:2}]", "[] []", "[]x"}) {
        EXPECT_FALSE(CatalogTextReader::read(text).has_value()) << text;
        expectSameAsDocument(text);
    }
    EXPECT_TRUE(CatalogTextReader::read(" [ ] ").has_value());
}

TEST(CatalogTextReader, AgreesWithADocumentParserOnMutatedTexts)
{
    const std::string alphabet = "{}[]\",:\\ 0123456789.eE+-tfnulrKeyPic";
    // The fixed seed and plain modulo draws replay the same 20000 texts on each run.
    std::mt19937 random(20261227);
    for (int i = 0; i < 20000; ++i) {
        std::string text = kSample;
        int edits = 1 + static_cast<int>(random() % 3);
        for (int e = 0; e < edits; ++e) {
            // At most three edits touch a far longer sample, so the text can't become empty and
            // the modulo never divides by zero.
            size_t at = random() % text.size();
            char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
            case 0: text.erase(at, 1); break;
            case 1: text.insert(at, 1, c); break;
            default: text[at] = c; break;
            }
        }
        expectSameAsDocument(text);
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST(CatalogTextReader, SkipsRowsNoSaveKeyCanCarry)
{
    // The widest item id has 9 digits; a container key ends in "_case".
    const std::string longest(SaveKeys::kMaxKeyBytes, 'k');
    struct Case {
        std::string key, skin, collection;
        const char* skipped; // the warning's reason, or nullptr when kept
    };
    // The limit is 255 bytes. A key of 246 bytes plus a 9-digit id just fits, one of 247 makes
    // 256. A fragment uses "fragment" plus the skin, 8 + 247 = 255, and a container the
    // collection, "_case" and the id, 241 + 5 + 9 = 255. A weapon's skin is no part of its key, so
    // it may be 255 long.
    const Case cases[] = {
        {longest.substr(9), "s", "c", nullptr},
        {longest.substr(8), "s", "c", "its save key would be 256 bytes, over the save file's 255"},
        {"fragment", longest.substr(8), "brimhold 2", nullptr},
        {"fragment", longest.substr(7), "brimhold 2", "its save key would be 256 bytes, over the save file's 255"},
        {"case", "c", longest.substr(14), nullptr},
        {"box", "c", longest.substr(13), "its save key would be 256 bytes, over the save file's 255"},
        {"akr", longest, "c", nullptr},
        {"ak\\u0000r", "s", "c", "member \"Key\" holds the control character \\u0000"},
        {"akr", "a\\nb", "c", "member \"SkinName\" holds the control character \\u000A"},
        {"akr", "s", "\\u007f", "member \"Collection\" holds the control character \\u007F"},
    };
    for (const Case& c : cases) {
        const std::string text = R"([{"Key":")" + c.key + R"(","SkinName":")" + c.skin + R"(","Price":"1","Collection":")" +
                                 c.collection + R"(","Rarity":"r"}])";
        std::optional<CatalogTextReader::Result> read = CatalogTextReader::read(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(read->rows.size(), c.skipped ? 0u : 1u) << text;
        if (c.skipped) {
            ASSERT_EQ(read->skipped.size(), 1u) << text;
            EXPECT_TRUE(read->skipped[0].ends_with(std::string(": ") + c.skipped)) << read->skipped[0];
            // The explicit length 3 keeps the leading NUL in the search set; without it the
            // literal would end there and nothing would be looked for.
            EXPECT_EQ(read->skipped[0].find_first_of(std::string("\0\n\x7f", 3)), std::string::npos)
                << "the warning shows control characters escaped";
        }
        expectSameAsDocument(text);
    }
}

TEST(CatalogTextReader, IgnoresAByteOrderMarkBeforeTheText)
{
    std::optional<CatalogTextReader::Result> read = CatalogTextReader::read("\xEF\xBB\xBF" + kSample);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->rows, CatalogTextReader::read(kSample)->rows);
    EXPECT_FALSE(CatalogTextReader::read("[]\xEF\xBB\xBF")) << "only before the text";
    EXPECT_FALSE(CatalogTextReader::read("\xEF\xBB[]")) << "a cut mark is no mark";
}
