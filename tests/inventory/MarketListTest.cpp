/*
 * Exercises the market list's static functions on plain vectors: weapon rows are built into
 * entries, priced from sold rows, then searched, sorted, shuffled and turned into cell text.
 * checkPrices, the sorts and the shuffle change the given vector in place, while building and
 * searching return a new one. The random numbers come from a RandomSource that the test passes in,
 * seeded where a range is enough and scripted where the exact result depends on the order of the
 * draws.
 */
#include "engine/services/RandomSource.h"
#include "inventory/MarketList.h"

#include <gtest/gtest.h>

#include <set>

namespace {

WeaponItem skin(const std::string& gunkey, const std::string& skinkey, const std::string& rarity,
                const std::string& collection = "origin")
{
    WeaponItem item(collection, gunkey, skinkey, skinkey, rarity, -1, 0);
    // Set again after construction so that the key equals the argument whatever the constructor
    // makes of it.
    item.skinkey = skinkey;
    return item;
}

ServerItem entry(const std::string& gun, const std::string& skinName, const std::string& rarity, double price,
                 const std::string& collection = "origin")
{
    ServerItem item(true, false, false, collection, -1, rarity, gun, skinName, 10, false);
    item.price = price;
    return item;
}

// Dereferences both names, so it takes only entries that have them. The suffix tells a twin from
// the plain entry it follows.
std::vector<std::string> names(const std::vector<ServerItem>& entries)
{
    std::vector<std::string> out;
    for (const ServerItem& item : entries)
        out.push_back(*item.gun_name + " " + *item.skin_name + (item.st ? " st" : ""));
    return out;
}

} // namespace

TEST(MarketListBuild, TwinsFollowTheirSkinOnlyForCommonToEpicWeapons)
{
    struct Case {
        std::string gunkey, rarity;
        bool twin;
    };
    const std::vector<Case> cases = {
        {"akr", "c", true},        {"akr", "unc", true},      {"akr", "r", true},      {"akr", "e", true},
        {"akr", "l", false},       {"akr", "a", false},       {"akr", "n", false},     {"akr", "x", false},
        {"sticker", "e", false},   {"fragment", "r", false},
    };
    engine::RandomSource counts(7);
    for (const Case& c : cases) {
        // One skin goes in per case, so the result is that skin alone or the skin followed by its
        // twin: "akr" with "c" gives two entries, "akr" with "l" gives one.
        auto entries = MarketList::build({skin(c.gunkey, "Worm", c.rarity)}, counts);
        SCOPED_TRACE(c.gunkey + " " + c.rarity);
        ASSERT_EQ(entries.size(), c.twin ? 2u : 1u);
        EXPECT_FALSE(entries[0].st);
        // Holds for the sticker and the fragment too; the fragment is marked as a case on top of
        // it.
        EXPECT_TRUE(entries[0].isitgun);
        EXPECT_EQ(entries[0].isitcase, c.gunkey == "fragment");
        EXPECT_EQ(entries[0].collection, "origin");
        EXPECT_EQ(entries[0].skin_index, -1);
        EXPECT_EQ(entries[0].price, 0.0);
        if (c.twin) {
            EXPECT_TRUE(entries[1].st);
            EXPECT_FALSE(entries[1].isitcase);
            EXPECT_EQ(entries[1].skin_name, "Worm");
        }
    }
}

TEST(MarketListBuild, CountsStayWithinThreeToAThousandAndChangeOnEveryBuild)
{
    std::vector<WeaponItem> skins;
    for (int i = 0; i < 400; ++i)
        skins.push_back(skin("akr", "S" + std::to_string(i), "e"));
    // Both builds draw from the same source, which moves on between them, so the second list gets
    // fresh counts for the same skins.
    engine::RandomSource counts(3);
    auto first = MarketList::build(skins, counts);
    auto second = MarketList::build(skins, counts);
    std::set<int> seen;
    for (const ServerItem& item : first) {
        EXPECT_GE(item.count, 3);
        EXPECT_LE(item.count, 1000);
        seen.insert(item.count);
    }
    // 400 epic skins with their twins make 800 entries, but there are just 998 values from 3 to
    // 1000. Repeats are expected, hence a bound well below 800.
    EXPECT_GT(seen.size(), 300u) << "each entry draws its own count";
    size_t same = 0;
    for (size_t i = 0; i < first.size(); ++i)
        same += first[i].count == second[i].count;
    // Fewer than 80 of the 800 positions may agree by chance; a build that reused its counts would
    // agree in all of them.
    EXPECT_LT(same, first.size() / 10);

    engine::RandomSource scripted(1);
    // Scripted values are the counts themselves, taken in entry order: the plain skin gets 3 and
    // its twin 1000, so both ends of the range are allowed.
    scripted.script({3, 1000});
    auto bounds = MarketList::build({skin("akr", "Worm", "e")}, scripted);
    EXPECT_EQ(bounds[0].count, 3);
    EXPECT_EQ(bounds[1].count, 1000);
}

TEST(MarketListPrices, FirstRowIgnoringCaseRoundedHalfToEvenAndTenfoldForStatTrack)
{
    // 0.125 and 0.375 are exact in binary, so they are true ties at half a cent: 12.5 goes to the
    // even 12 and 37.5 to the even 38.
    const std::vector<SoldItem> prices = {
        {"AKR", "WORM", 0.125f}, {"akr", "worm", 99.0f}, {"awm", "Sport", 0.375f}, {"knife", "Fade", 1234.5f}};
    engine::RandomSource counts(1);
    auto entries = MarketList::buildPriced(
        {skin("akr", "Worm", "e"), skin("Awm", "SPORT", "r"), skin("knife", "Fade", "a"), skin("usp", "None", "c")},
        prices, counts);
    // The two skins of rarity "e" and "r" and the one of rarity "c" bring twins, the knife of
    // rarity "a" does not: 2 + 2 + 1 + 2.
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries[0].price, 0.12) << "first matching row, half to even";
    // The tenfold is taken before rounding: 0.125 * 10 is 1.25, whereas the rounded 0.12 would
    // give 1.2.
    EXPECT_EQ(entries[1].price, 1.25);
    EXPECT_EQ(entries[2].price, 0.38);
    EXPECT_EQ(entries[3].price, 3.75);
    EXPECT_EQ(entries[4].price, 1234.5);
    EXPECT_EQ(entries[5].price, 0.0) << "no row keeps the price";
    EXPECT_EQ(entries[6].price, 0.0);

    struct Case {
        double value, rounded;
    };
    // 1.005f is stored slightly below 1.005, so it is no tie and goes down to 1.0.
    for (Case c : std::vector<Case>{{0.125, 0.12}, {0.375, 0.38}, {2.5, 2.5}, {1.005f, 1.0}, {7.0, 7.0}})
        EXPECT_EQ(MarketList::roundCents(c.value), c.rounded) << c.value;
}

TEST(MarketListPrices, AnEntryWithoutARowKeepsThePriceItHad)
{
    // Built entries start at 0, which could not tell a kept price from one reset to zero; 4.5 can.
    std::vector<ServerItem> entries = {entry("akr", "Worm", "e", 4.5)};
    MarketList::checkPrices(entries, MarketList::PriceIndex({}));
    EXPECT_EQ(entries[0].price, 4.5);
}

TEST(MarketListSearch, MatchesTheJoinedKeysInAnyCase)
{
    const std::vector<ServerItem> entries = {entry("akr", "Worm", "e", 1),  entry("awm", "Snake", "r", 2),
                                             entry("Ak47", "Red", "c", 3),   entry("usp", "Kraken", "e", 4),
                                             entry("m4", "Black", "c", 5)};
    struct Case {
        std::string text;
        std::vector<std::string> found;
    };
    // The text is looked for in gun key, space and skin name together, so "M SN" matches across
    // the gap in "awm Snake". "AK" is also found inside "Snake" and "Kraken". Matches keep the
    // order of the list, and an empty text matches every entry.
    const std::vector<Case> cases = {
        {"AK", {"akr Worm", "awm Snake", "Ak47 Red", "usp Kraken"}},
        {"akr worm", {"akr Worm"}},
        {"M SN", {"awm Snake"}},
        {"zzz", {}},
        {"", {"akr Worm", "awm Snake", "Ak47 Red", "usp Kraken", "m4 Black"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(MarketList::search(entries, c.text)), c.found) << c.text;
}

TEST(MarketListOrder, RarityPutsNamelessLastAndUnknownFirstDescendingIsTheReverse)
{
    std::vector<ServerItem> entries = {entry("a", "n", "n", 0),      entry("b", "l", "l", 0),
                                       entry("c", "x", "nameless-l", 0, "nameless"),
                                       entry("d", "c", "c", 0),      entry("e", "?", "zz", 0),
                                       entry("f", "unc", "unc", 0)};
    MarketList::sortByRarity(entries, false);
    // The unknown rarity "zz" ranks -1 and so comes before "c" with 0. The nameless entry goes
    // behind even "n", which has the highest rank checked here.
    EXPECT_EQ(names(entries), (std::vector<std::string>{"e ?", "d c", "f unc", "b l", "a n", "c x"}));
    auto ascending = entries;
    MarketList::sortByRarity(entries, true);
    // The six entries have no ties among them, so the descending order must be the exact mirror of
    // the ascending one.
    std::reverse(ascending.begin(), ascending.end());
    EXPECT_EQ(entries, ascending);

    EXPECT_EQ(MarketList::rarityRank("c"), 0);
    EXPECT_EQ(MarketList::rarityRank("n"), 6);
    // Ranks are matched by exact case, so a capital letter counts as unknown.
    EXPECT_EQ(MarketList::rarityRank("C"), -1);
}

TEST(MarketListOrder, PriceAscendingAndDescending)
{
    std::vector<ServerItem> entries = {entry("a", "1", "c", 3.5), entry("b", "2", "c", 0.12),
                                       entry("c", "3", "c", 100), entry("d", "4", "c", 1.25)};
    MarketList::sortByPrice(entries, false);
    // Prices compare as numbers: 100 comes after 3.5, where text order would put it before.
    EXPECT_EQ(names(entries), (std::vector<std::string>{"b 2", "d 4", "a 1", "c 3"}));
    MarketList::sortByPrice(entries, true);
    EXPECT_EQ(names(entries), (std::vector<std::string>{"c 3", "a 1", "d 4", "b 2"}));
}

TEST(MarketListGrid, RowsOfFour)
{
    struct Case {
        size_t count;
        int rows;
    };
    // A part-filled row counts as a whole one: 5 entries need 2 rows and 4001 need 1001, while an
    // empty list has none.
    for (Case c : std::vector<Case>{{0, 0}, {1, 1}, {4, 1}, {5, 2}, {8, 2}, {10, 3}, {4001, 1001}})
        EXPECT_EQ(MarketList::rowCount(c.count, 4), c.rows) << c.count;
}

TEST(MarketListOrder, ShuffleSwapsFromTheEndWithEachDraw)
{
    struct Case {
        std::vector<double> draws;
        std::vector<int> result;
    };
    // Each draw names the place to swap with, for the last position first. With draws 1, 0, 0 the
    // list 0 1 2 3 becomes 0 3 2 1, then 2 3 0 1, then 3 2 0 1. Drawing 3, 2, 1 swaps each element
    // with itself and changes nothing.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {1, 2, 3, 0}},
        {{3, 2, 1}, {0, 1, 2, 3}},
        {{1, 0, 0}, {3, 2, 0, 1}},
    };
    for (const Case& c : cases) {
        engine::RandomSource rng(1);
        rng.script(c.draws);
        std::vector<int> list = {0, 1, 2, 3};
        MarketList::shuffle(list, rng);
        EXPECT_EQ(list, c.result);
        EXPECT_EQ(rng.scriptedLeft(), 0u) << "three draws for four elements";
    }
    std::vector<int> single = {7};
    engine::RandomSource rng(1);
    MarketList::shuffle(single, rng);
    EXPECT_EQ(single, std::vector<int>{7});
}

TEST(MarketListCell, PriceInShortestFormAndCountInThePlayersLanguage)
{
    struct PriceCase {
        double price;
        std::string text;
    };
    // 0.1f * 3 is not exactly 0.3, so without rounding to cents the shortest form would show the
    // stray digits.
    for (const PriceCase& c : std::vector<PriceCase>{{0.12, "0.12"}, {1234.5, "1234.5"}, {100, "100"}, {0, "0"},
                                                     {MarketList::roundCents(0.1f * 3), "0.3"}})
        EXPECT_EQ(MarketList::priceText(c.price), c.text);

    EXPECT_EQ(MarketList::countText(3, 0), "3 pcs.");
    EXPECT_EQ(MarketList::countText(1000, 1), "1000 шт.");
    EXPECT_EQ(MarketList::countText(42, 2), "42 шт.");
    // An index without a text of its own gives no value rather than a default language.
    EXPECT_EQ(MarketList::countText(42, 3), std::nullopt);
}
