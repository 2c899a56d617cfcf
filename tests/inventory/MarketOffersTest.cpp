/*
 * Tests how offers for an inventory item are priced, given stickers, sorted, timed and withdrawn.
 * initVariants makes 35 offers whose position tells their kind, with the base price first, and
 * generate returns its offers by ascending price. Tests that depend on the kind therefore call
 * initVariants. Most random values come from the source passed in, but the fixture also seeds the
 * shared system source, so runs are repeatable.
 */
#include "engine/services/RandomSource.h"
#include "inventory/MarketOffers.h"
#include "items/InventoryItemSolid.h"
#include "items/InventoryItemsController.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// These prices must agree with stickerPrice below. All five are exact as floats, so sums of them
// carry no error of their own.
const char* const CATALOG = R"([
  {"Key":"sticker","SkinName":"Owl","Price":"0.5","Collection":"stickers 1","Rarity":"r"},
  {"Key":"sticker","SkinName":"Fox","Price":"1.25","Collection":"stickers 1","Rarity":"e"},
  {"Key":"sticker","SkinName":"Bee","Price":"2","Collection":"stickers 1","Rarity":"c"},
  {"Key":"sticker","SkinName":"Elk","Price":"4","Collection":"stickers 1","Rarity":"c"},
  {"Key":"sticker","SkinName":"Yak","Price":"8","Collection":"stickers 1","Rarity":"l"}
])";

InventoryItem weapon(const std::string& gun, bool st)
{
    return InventoryItem(true, false, false, "origin", -1, "r", gun, "Worm", 0, 0, st, 0);
}

// Leaves out empty slots but keeps slot order, so the first result is the first filled slot.
std::vector<std::string> stickersOf(const InventoryItem& item)
{
    std::vector<std::string> out;
    for (const std::string& key : item.getItemStickers())
        if (!key.empty())
            out.push_back(key);
    return out;
}

float stickerPrice(const std::string& key)
{
    static const std::map<std::string, float> prices = {
        {"Owl", 0.5f}, {"Fox", 1.25f}, {"Bee", 2.0f}, {"Elk", 4.0f}, {"Yak", 8.0f}};
    // An unknown key throws here, so a sticker from outside the catalog fails the test.
    return prices.at(key);
}

class MarketOffersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        catalog.loadFromText(CATALOG, "offers test");
        engine::RandomSource::system().seed(11);
    }
    // The system source is shared by the whole process, so it is seeded anew for later tests.
    void TearDown() override { engine::RandomSource::system().seed(1); }

    InventoryItemsController catalog;
    InventoryItemSolid row{"akr", "Worm", 10.0f, "origin", "r"};
    engine::RandomSource random{5};
};

} // namespace

TEST_F(MarketOffersTest, AWeaponWithoutStickersGivesThirtyFiveAscendingOffersFromElevenToTwentyFive)
{
    auto offers = MarketOffers::generate(weapon("knife", false), row, false, catalog, random);
    ASSERT_EQ(offers.size(), 35u);
    EXPECT_EQ(offers[0].price, 10.0f);
    // Starts at 1 because the first offer is the plain price of 10, below the range of the others.
    for (size_t i = 1; i < offers.size(); ++i) {
        EXPECT_GE(offers[i].price, 11.0f) << i;
        EXPECT_LE(offers[i].price, 25.0f) << i;
        EXPECT_LE(offers[i - 1].price, offers[i].price);
        EXPECT_TRUE(stickersOf(offers[i].item).empty());
    }

    engine::RandomSource bounds(1);
    // One zero for each of the 34 offers after the first; a draw of 0 gives the lowest multiple,
    // 1.1 times the price of 10.
    bounds.script(std::vector<double>(34, 0.0));
    auto lowest = MarketOffers::initVariants(weapon("knife", false), row, false, catalog, bounds);
    EXPECT_FLOAT_EQ(lowest[1].price, 11.0f);
}

TEST_F(MarketOffersTest, MultiplierBandsByKind)
{
    struct Case {
        std::string gun;
        bool st, takesStickers;
        float low, high;
    };
    // A StatTrack item starts from ten times the row's price. On top comes a share from 0.1 up to
    // a limit set by the kind: 0.6 for stickers and fragments gives 10 to 16, 1.5 for the knife
    // gives 100 to 250, and 0.5 for the weapon that takes stickers gives 100 to 150.
    const std::vector<Case> cases = {
        {"sticker", false, false, 11.0f, 16.0f}, {"fragment", false, false, 11.0f, 16.0f},
        {"knife", true, false, 110.0f, 250.0f},  {"akr", true, true, 110.0f, 150.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        for (double r : {0.0, 0.999999}) {
            engine::RandomSource scripted(1);
            scripted.script(std::vector<double>(5, r));
            auto offers = MarketOffers::initVariants(weapon(c.gun, c.st), row, c.takesStickers, catalog, scripted);
            EXPECT_EQ(offers[0].price, c.st ? 100.0f : 10.0f);
            // The draw stops just short of 1, so the upper end is reached only within a tolerance.
            EXPECT_NEAR(offers[1].price, r == 0.0 ? c.low : c.high, c.high * 1e-5);
        }
    }
    // The limit is a float, so a full draw returns 0.6f widened to double and not the double 0.6.
    EXPECT_DOUBLE_EQ(MarketOffers::generateMultipler(0.6f, 1.0), 0.6000000238418579);
    EXPECT_DOUBLE_EQ(MarketOffers::generateMultipler(1.5f, 0.0), 0.1);
}

TEST_F(MarketOffersTest, AStickerWeaponGetsSixPlainFifteenMixedAndFourteenSameStickerOffers)
{
    auto offers = MarketOffers::initVariants(weapon("akr", true), row, true, catalog, random);
    ASSERT_EQ(offers.size(), 35u);
    bool someMixed = false;
    for (size_t i = 0; i < offers.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<std::string> stickers = stickersOf(offers[i].item);
        // Positions 0 to 5 are plain, 6 to 20 mixed and 21 to 34 one sticker copied.
        if (i < 6) {
            EXPECT_TRUE(stickers.empty());
            continue;
        }
        ASSERT_GE(stickers.size(), 1u);
        ASSERT_LE(stickers.size(), 4u);
        // The StatTrack base of 10 * 10, with no random multiple: Owl and Fox together give 100 +
        // 0.5 + 1.25 = 101.75.
        float expected = 100.0f;
        for (const std::string& key : stickers)
            expected += stickerPrice(key);
        EXPECT_FLOAT_EQ(offers[i].price, expected) << "stickers add their own prices, not ten times";
        std::set<std::string> distinct(stickers.begin(), stickers.end());
        if (i >= 21)
            EXPECT_EQ(distinct.size(), 1u) << "one sticker copied";
        else
            someMixed = someMixed || distinct.size() > 1;
        EXPECT_EQ(offers[i].item.sticker1, stickers[0]) << "slots fill from the first";
    }
    EXPECT_TRUE(someMixed);
}

TEST_F(MarketOffersTest, SortingIsStableByPrice)
{
    std::vector<MarketOffers::Offer> offers;
    for (auto [name, price] : std::vector<std::pair<std::string, float>>{
             {"a", 3.0f}, {"b", 1.0f}, {"c", 3.0f}, {"d", 1.0f}, {"e", 2.0f}, {"f", 3.0f}}) {
        InventoryItem item = weapon("akr", false);
        item.skin_name = name;
        offers.push_back({item, price});
    }
    MarketOffers::sortByPrice(offers);
    std::string order;
    for (const auto& offer : offers)
        order += *offer.item.skin_name;
    // Offers of equal price keep their order: b before d at 1, then e at 2, then a, c and f at 3.
    EXPECT_EQ(order, "bdeacf");
}

TEST_F(MarketOffersTest, StickersGoIntoTheirSlotAndCostTheirPrice)
{
    InventoryItemSolid owl{"sticker", "Owl", 0.5f, "s", "r"};
    for (int index : {-1, 0, 1, 2, 3, 4}) {
        InventoryItem item = weapon("akr", false);
        // The price comes back even for -1 and 4, which name no slot and leave the weapon
        // unchanged.
        EXPECT_EQ(MarketOffers::applyStickerToGun(item, index, &owl), 0.5f);
        std::vector<std::string> expected = {"", "", "", ""};
        if (index >= 0 && index < 4)
            expected[index] = "Owl";
        EXPECT_EQ(item.getItemStickers(), expected) << index;
    }
    InventoryItem item = weapon("akr", false);
    // Without a sticker nothing is added to the price or the weapon.
    EXPECT_EQ(MarketOffers::applyStickerToGun(item, 0, nullptr), 0.0f);
    EXPECT_FALSE(item.doesGunHaveAppliedStickers());
}

TEST(MarketOfferTimer, FifteenToOneHundredFiftySecondsAndOneChanceInFour)
{
    EXPECT_EQ(MarketOffers::timerSeconds(0.0), 15.0f);
    // The time grows evenly over 135 seconds: 15 + 0.5 * 135 is 82.5. The upper end of 150 is not
    // reached.
    EXPECT_EQ(MarketOffers::timerSeconds(0.5), 82.5f);
    EXPECT_LT(MarketOffers::timerSeconds(0.9999999), 150.0f);
    struct Case {
        double r1, r2;
        bool withdrawn;
    };
    // An offer is withdrawn when the first draw is below 0.5 and the second is at least 0.5, two
    // halves that make one chance in four. The pairs with 0.5 show on which side the limit itself
    // falls.
    for (Case c : std::vector<Case>{{0.5, 0.9, false}, {0.99, 0.9, false}, {0.49, 0.49, false}, {0.0, 0.0, false},
                                    {0.49, 0.5, true}, {0.0, 0.99, true}})
        EXPECT_EQ(MarketOffers::withdraws(c.r1, c.r2), c.withdrawn) << c.r1 << " " << c.r2;
}
