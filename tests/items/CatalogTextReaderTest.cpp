#include "items/CatalogTextReader.h"
#include "items/InventoryItemsController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>

namespace {

// The same rules over a parsed document, as a reference for the reader.
std::optional<CatalogTextReader::Result> readWithDocument(const std::string& text)
{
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
                auto it = element.find(name);
                if (it == element.end() || !it->is_string())
                    complete = false;
                else
                    *target = it->get<std::string>();
            }
            std::optional<float> parsed = complete ? InventoryItemsController::parsePrice(price) : std::nullopt;
            if (parsed) {
                candidate.Price = *parsed;
                row = candidate;
            }
        }
        if (row)
            result.rows.push_back(*row);
        else
            result.skipped.push_back("");
    }
    return result;
}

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
    std::mt19937 random(20261227);
    for (int i = 0; i < 20000; ++i) {
        std::string text = kSample;
        int edits = 1 + static_cast<int>(random() % 3);
        for (int e = 0; e < edits; ++e) {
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
