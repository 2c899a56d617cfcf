/*
 * Checks the odds behind the strip: first the bands that turn a roll into a rarity code, then
 * whole entries drawn from a small item list. The draws are scripted in the order drawEntry
 * consumes them: the roll, an index among the rows of the chosen rarity, and a StatTrack number
 * where one is drawn. A list that its table cannot serve takes a single uniform index in place of
 * the roll and index.
 */
#include "engine/services/RandomSource.h"
#include "items/screens/StripOdds.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(StripOddsTest, BandsOfAllFourTablesAtTheirEdges)
{
    struct Case {
        bool box, increased;
        int roll;
        const char* code;
    };
    // Upper edges are inclusive: on the plain case table 3750 is still "r" and 3751 is "e", and
    // 10000 is a valid roll in the "a" band. Box tables add "c" and "unc" below "r".
    const Case cases[] = {
        {false, false, 0, "r"},    {false, false, 3750, "r"}, {false, false, 3751, "e"}, {false, false, 7500, "e"},
        {false, false, 7501, "l"}, {false, false, 9500, "l"}, {false, false, 9501, "a"}, {false, false, 10000, "a"},
        {true, false, 0, "c"},     {true, false, 4000, "c"},  {true, false, 4001, "unc"}, {true, false, 7001, "r"},
        {true, false, 8500, "r"},  {true, false, 8501, "e"},  {true, false, 9900, "l"},  {true, false, 9901, "a"},
        {false, true, 3500, "r"},  {false, true, 3501, "e"},  {false, true, 8500, "l"},  {false, true, 8501, "a"},
        {true, true, 3500, "c"},   {true, true, 3501, "unc"}, {true, true, 9000, "e"},   {true, true, 9001, "l"},
        {true, true, 9500, "l"},   {true, true, 9501, "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripOdds::rarityOfRoll(c.roll, c.box, c.increased), c.code)
            << (c.box ? "box" : "case") << (c.increased ? " increased" : "") << " roll " << c.roll;
}

class StripDrawTest : public ::testing::Test {
protected:
    ~StripDrawTest() override { random.seed(1); }

    WeaponItem draw(std::vector<double> script)
    {
        random.script(script);
        WeaponItem entry = StripOdds::drawEntry(context, random);
        // EXPECT and not ASSERT, because gtest's fatal checks need a function that returns void.
        EXPECT_EQ(random.scriptedLeft(), 0u) << "every scripted draw is used, no more";
        return entry;
    }

    // Row order is part of the tests: the index counts within one rarity, so for "r" 0 is Worm, 1
    // is 9lives and 2 is Rust.
    std::vector<InventoryItemSolid> items{
        {"usp", "Fiend", 1, "origin", "c"},     {"p90", "Cold Lead", 1, "origin", "unc"},
        {"akr", "Worm", 1, "origin", "r"},      {"m4", "lizard", 1, "origin", "e"},
        {"awm", "kings", 1, "origin", "l"},     {"karambit", "Gold", 1, "origin", "a"},
        {"sticker", "9lives", 1, "origin", "r"}, {"karambit", "Rust", 1, "origin", "r"},
    };
    // Points at the vector itself, so a test may add, erase or replace rows and the next draw sees
    // the change.
    StripOdds::Context context{&items, "origin", "", false, false, false};
    engine::RandomSource random{7};
};

TEST_F(StripDrawTest, StatTrackOnlyForRareEpicLegendaryCaseWeaponsThatTakeStickers)
{
    struct Case {
        const char* label;
        bool box;
        std::vector<double> script; // roll, index, then the StatTrack draw where one is made
        const char* skin;
        bool st;
    };
    // {100, 2, 99} reads: roll 100 gives "r", index 2 gives Rust, and 99 would pass the StatTrack
    // threshold, which lies between 98 and 99. Stickers and knives still use up that third number,
    // though their result stays false; "a" entries and boxes draw none, so their scripts stop at
    // two.
    const Case cases[] = {
        {"case r, 99", false, {100, 0, 99}, "Worm", true},
        {"case r, 98", false, {100, 0, 98}, "Worm", false},
        {"case e, 100", false, {5000, 0, 100}, "lizard", true},
        {"case l, 99", false, {9000, 0, 99}, "kings", true},
        {"case a: no draw", false, {9800, 0}, "Gold", false},
        {"sticker r, 99", false, {100, 1, 99}, "9lives", false},
        {"knife r, 99", false, {100, 2, 99}, "Rust", false},
        {"box r: no draw", true, {8000, 0}, "Worm", false},
        {"box c: no draw", true, {10, 0}, "Fiend", false},
    };
    for (const Case& c : cases) {
        context.tableIsBox = context.containerIsBox = c.box;
        WeaponItem entry = draw(c.script);
        EXPECT_EQ(entry.engname, c.skin) << c.label;
        EXPECT_EQ(entry.st, c.st) << c.label;
        EXPECT_EQ(entry.skinIndex, -1) << c.label;
        EXPECT_EQ(entry.collection, "origin") << c.label;
    }
}

TEST_F(StripDrawTest, NamelessAndFragmentStacksIgnoreTheRoll)
{
    items.push_back({"awm", "Sport V2", 1, "nameless", "a"});
    context.collection = "nameless";
    // Roll 100 would mean "r" on the case table. Index 1 reaches Sport V2 because Gold, from
    // another collection, counts as index 0: rows are picked by rarity, not by collection.
    EXPECT_EQ(draw({100, 1}).engname, "Sport V2") << "the nameless collection always draws \"a\"";

    context.collection = "brimhold 2";
    context.fragmentRarity = "epic";
    // Roll 9999 lies in the "a" band but is consumed without effect, as the word "epic" decides.
    // An "e" weapon also takes a StatTrack draw, hence the third number.
    EXPECT_EQ(draw({9999, 0, 0}).rarity, "e");
    context.fragmentRarity = "nameless";
    EXPECT_EQ(draw({0, 0}).rarity, "a") << "\"n\" is taken as \"a\"";
}

TEST_F(StripDrawTest, DropListWithoutArcaneDrawsAgain)
{
    std::erase_if(items, [](const InventoryItemSolid& row) { return row.Rarity == "a"; });
    // 9800 and 10000 both land in the missing "a" band, 100 then gives "r", and the last two
    // numbers are the index and the StatTrack draw.
    WeaponItem entry = draw({9800, 10000, 100, 0, 0});
    EXPECT_EQ(entry.rarity, "r") << "both rolls in the \"a\" band are drawn again";
}

TEST_F(StripDrawTest, UndrawableListIsDrawnUniformlyAndAnEmptyOneRefused)
{
    // A case table never draws "c" or "unc": the redraws would never end.
    items = {{"usp", "Fiend", 1, "origin", "c"}, {"p90", "Cold Lead", 1, "origin", "unc"}};
    EXPECT_FALSE(StripOdds::canDraw(context));
    EXPECT_EQ(draw({1}).engname, "Cold Lead");

    // A fragment opening without a rarity word has nothing to draw either.
    items = {{"akr", "Worm", 1, "brimhold 2", "r"}};
    context.collection = "brimhold 2";
    EXPECT_FALSE(StripOdds::canDraw(context));
    // The first 0 is the uniform index; the second is the StatTrack draw, made here because the
    // row is an "r" weapon. The "unc" row above needed none.
    EXPECT_EQ(draw({0, 0}).engname, "Worm");

    items.clear();
    EXPECT_FALSE(StripOdds::canDraw(context));
    EXPECT_THROW(StripOdds::drawEntry(context, random), std::invalid_argument);
}
