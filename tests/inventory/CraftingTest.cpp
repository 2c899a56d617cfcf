/*
 * Checks crafting from the picker's rules up to the write that swaps ten weapons for one. A test
 * loads a catalog, stores its picks, asks for the candidates of the next rarity and hands both
 * lists to craft(), then reads back the outcome, the keys and the preference flags. Store,
 * preferences and random source keep their state through a test, so loops that craft repeatedly
 * reset what they use before each round. Failure tests compare the keys from before and after,
 * since a craft has to happen completely or leave no trace.
 */
#include "../items/CatalogFixture.h"

#include "engine/services/Preferences.h"
#include "engine/services/RandomSource.h"
#include "inventory/Crafting.h"
#include "items/SaveKeys.h"
#include "store/FaultFileSystem.h"
#include "store/MemoryFileSystem.h"
#include "store/SaveFile.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using Orlindel::Tallybook::SaveFile;

namespace {

// time and truetime are 1000 apart, for example 1 and 1001. Store keys are built from the first
// and the seen flag from the second, so a mix-up of the two would show.
InventoryItem weapon(int64_t time, const std::string& rarity, const std::string& gun, const std::string& skin)
{
    return InventoryItem(true, false, false, std::string("origin"), 3, rarity, gun, skin, time, 1000 + time, false);
}

// Times 1 to 10 give each pick a key of its own. With equal times the identical weapons would
// overwrite one another in the store.
std::vector<InventoryItem> tenWeapons(const std::string& rarity, const std::string& gun, const std::string& skin)
{
    std::vector<InventoryItem> picks;
    for (int64_t time = 1; time <= 10; ++time)
        picks.push_back(weapon(time, rarity, gun, skin));
    return picks;
}

} // namespace

// The picker's rules and the craft roll on a small catalog and an inventory
// in memory behind a fault-injecting file layer, with a seeded source.
class CraftingTest : public CatalogFixture {
protected:
    CraftingTest()
    {
        files->addDirectory("/data");
        // Opened through faults rather than files, so that a test can make later writes of this
        // handle fail.
        database = std::make_unique<SaveFile>("inventory", "/data", faults);
        // Preferences is one instance for the whole process. The tests count on close() to leave
        // no seen flags behind, here and again in the destructor.
        prefs().close();
        // A fixed seed makes the draws repeat from run to run; a test that wants other draws seeds
        // again.
        engine::RandomSource::system().seed(7);
    }
    ~CraftingTest() override { prefs().close(); }
    static engine::Preferences& prefs() { return engine::Preferences::instance(); }
    void store(const InventoryItem& item) { database->Set(SaveKeys::forItem(item), item); }
    void storeAll(const std::vector<InventoryItem>& items)
    {
        for (const InventoryItem& item : items)
            store(item);
    }
    void clear()
    {
        // keys() returns a list of its own, so deleting entries does not disturb the loop.
        for (const std::string& key : keys())
            database->Delete(key);
    }
    std::vector<std::string> keys()
    {
        // A store that cannot list its keys counts as empty here. Sorting frees the comparisons
        // from the order in which GetKeys returns them.
        std::vector<std::string> list = database->GetKeys().value_or(std::vector<std::string>{});
        std::sort(list.begin(), list.end());
        return list;
    }

    // The order of these members matters: faults is initialized from files, and database, declared
    // last, is destroyed before the layers it writes through.
    std::shared_ptr<Treewright::MemoryFileSystem> files = std::make_shared<Treewright::MemoryFileSystem>();
    std::shared_ptr<Treewright::FaultFileSystem> faults = std::make_shared<Treewright::FaultFileSystem>(files);
    std::unique_ptr<SaveFile> database;
};

TEST_F(CraftingTest, EachModeListsItsItemsAndTakesItsLimit)
{
    loadCatalog({{"akr", "genesis", "5.00", "origin", "c"}});
    const InventoryItem opener = weapon(1, "c", "akr", "genesis");
    const InventoryItem sameRarity = weapon(2, "c", "pistol", "free");
    const InventoryItem otherRarity = weapon(3, "r", "akr", "genesis");
    const InventoryItem wonCase(false, true, false, std::string("origin"), 0, std::string("c"), std::string("case"),
                                std::string(), 4, 4);
    // Has rarity c like the opener and still appears in no mode, so a matching rarity alone does
    // not qualify an item.
    const InventoryItem fragments(false, true, false, std::string("origin"), 0, std::string("c"),
                                  std::string("fragment"), std::string("common"), 5, 5);
    const InventoryItem sticker(true, false, false, std::string("shine"), 0, std::string("c"), std::string("sticker"),
                                std::string("glint"), 6, 6);
    // Passes as a craft pick but not as a gun for a sticker, so those two modes cannot share one
    // weapon check.
    const InventoryItem knife = weapon(7, "c", "karambit", "fade");

    struct Case {
        const char* what;
        const InventoryItem& item;
        bool craft, promo, guns, stickers;
    };
    for (const Case& c : {Case{"the weapon it was opened from", opener, true, true, true, false},
                          Case{"a weapon of the same rarity", sameRarity, true, true, true, false},
                          Case{"a weapon of another rarity", otherRarity, false, true, true, false},
                          Case{"a won case with a rarity", wonCase, false, true, false, false},
                          Case{"a fragment stack", fragments, false, false, false, false},
                          Case{"a sticker", sticker, false, true, false, true},
                          Case{"a knife takes no sticker", knife, true, true, false, false}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Crafting::isCandidate(TypeOfAction::Craft, c.item, opener), c.craft);
        EXPECT_EQ(Crafting::isCandidate(TypeOfAction::PromocodeCreation, c.item, opener), c.promo);
        EXPECT_EQ(Crafting::isCandidate(TypeOfAction::StickerSearchGuns, c.item, opener), c.guns);
        EXPECT_EQ(Crafting::isCandidate(TypeOfAction::StickerSearchStickers, c.item, opener), c.stickers);
    }

    // lowestUsable is the smallest count that may be confirmed. Craft needs its full ten, so 9 is
    // refused and 10 accepted; promo code creation holds up to 15 but works from 1, with 0
    // refused.
    struct Limit {
        TypeOfAction mode;
        int limit;
        int lowestUsable;
    };
    for (const Limit& l : {Limit{TypeOfAction::Craft, 10, 10}, Limit{TypeOfAction::PromocodeCreation, 15, 1},
                           Limit{TypeOfAction::StickerSearchGuns, 1, 1},
                           Limit{TypeOfAction::StickerSearchStickers, 1, 1}}) {
        SCOPED_TRACE(static_cast<int>(l.mode));
        EXPECT_EQ(Crafting::limitOf(l.mode), l.limit);
        EXPECT_EQ(Crafting::counterText(l.mode, 0), "0/" + std::to_string(l.limit));
        EXPECT_FALSE(Crafting::confirmUsable(l.mode, l.lowestUsable - 1));
        EXPECT_TRUE(Crafting::confirmUsable(l.mode, l.lowestUsable));
    }
    EXPECT_EQ(Crafting::counterText(TypeOfAction::Craft, 3), "3/10");
    EXPECT_EQ(Crafting::limitOf(static_cast<TypeOfAction>(9)), 0) << "another mode picks nothing";
}

// The ladder runs c, unc, r, e, l, a and then wraps back to c. Both n and an empty rarity enter at
// c.
TEST_F(CraftingTest, EachRarityCraftsIntoTheNext)
{
    struct Case {
        const char* from;
        const char* to;
    };
    for (const Case& c : {Case{"c", "unc"}, Case{"unc", "r"}, Case{"r", "e"}, Case{"e", "l"}, Case{"l", "a"},
                          Case{"a", "c"}, Case{"n", "c"}, Case{"", "c"}}) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(Crafting::targetRarity(c.from), c.to);
    }
}

TEST_F(CraftingTest, TenLegendaryPicksYieldAnAncientWeaponWithinTheirValuePlusOneHundred)
{
    // The first and last candidate are never drawn; "dear" costs more than
    // 50 + 100 and is never made.
    loadCatalog({{"akr", "genesis", "5.00", "origin", "l"},
                 {"edge", "first", "1.00", "origin", "a"},
                 {"mp", "cheap", "150.00", "origin", "a"},
                 {"box", "origin", "1.00", "origin", "a"},
                 {"rifle", "dear", "151.00", "origin", "a"},
                 {"pistol", "fine", "20.00", "origin", "a"},
                 {"edge", "last", "1.00", "origin", "a"}});
    // Ten picks at 5.00 are worth 50, which puts the ceiling at 150. The limit is inclusive:
    // "cheap" at exactly 150.00 may be made.
    const std::vector<InventoryItem> picks = tenWeapons("l", "akr", "genesis");
    EXPECT_FLOAT_EQ(Crafting::valueOf(picks), 50.0f);
    // In catalog order the candidates are first 0, cheap 1, dear 2, fine 3 and last 4. Draws fall
    // on 1 to 3 and the price rules out 2, which leaves cheap and fine.
    const std::vector<WeaponItem> candidates = Crafting::candidatesOf(Crafting::targetRarity("l"));
    ASSERT_EQ(candidates.size(), 5u) << "the box row is no candidate";

    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        // The previous round deleted the picks and left its crafted weapon, so the store is
        // rebuilt for each seed.
        clear();
        storeAll(picks);
        // Seeding directly before the craft ties the result to the seed named in the trace.
        engine::RandomSource::system().seed(seed);
        const Crafting::Result result = Crafting::craft(*database, picks, candidates);
        ASSERT_EQ(result.outcome, Crafting::Outcome::Crafted);
        ASSERT_TRUE(result.item);
        const std::string skin = InventoryItem::text(result.item->skin_name);
        EXPECT_TRUE(skin == "cheap" || skin == "fine") << skin;
        EXPECT_EQ(result.item->skinrarity, std::optional<std::string>("a"));
        // The picks carry 3 in this field, so -1 shows that the new weapon does not inherit a
        // pick's index.
        EXPECT_EQ(result.item->skin_index, -1);
        // A single key in total means that all ten picks are gone and one weapon was added.
        EXPECT_EQ(keys(), std::vector<std::string>{SaveKeys::forItem(*result.item)});
    }
}

TEST_F(CraftingTest, ASuccessReplacesTheTenByOneUnseenWeapon)
{
    // Three c rows leave index 1, the pistol, as the only one between first and last, so the drawn
    // weapon is known whatever the seed. The picks are worth 1.00, the ceiling is 101, and its
    // 2.00 fits.
    loadCatalog({{"akr", "genesis", "0.10", "nameless", "n"},
                 {"edge", "first", "1.00", "origin", "c"},
                 {"pistol", "free", "2.00", "origin", "c"},
                 {"edge", "last", "1.00", "origin", "c"}});
    const std::vector<InventoryItem> picks = tenWeapons("n", "akr", "genesis");
    // Same gun and skin as the weapon about to be made, but with time 99. It has to survive, which
    // shows that items are told apart by key and not by name.
    const InventoryItem bystander = weapon(99, "c", "pistol", "free");
    storeAll(picks);
    store(bystander);

    const Crafting::Result result = Crafting::craft(*database, picks, Crafting::candidatesOf(Crafting::targetRarity("n")));
    ASSERT_EQ(result.outcome, Crafting::Outcome::Crafted);
    EXPECT_EQ(result.drawn, std::optional<size_t>(1));
    EXPECT_EQ(InventoryItem::text(result.item->gun_name), "pistol");
    EXPECT_EQ(result.item->skinrarity, std::optional<std::string>("c"));
    // The new weapon's time is not known beforehand, so its key is taken from the result and the
    // expected list is sorted like keys().
    std::vector<std::string> expected{SaveKeys::forItem(bystander), SaveKeys::forItem(*result.item)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys(), expected);
    EXPECT_EQ(database->Get<InventoryItem>(SaveKeys::forItem(*result.item)), result.item);
    // The picks are marked as seen under truetime, 1001 to 1010. The flags live in the preferences
    // and stay after the items have left the store.
    for (const InventoryItem& pick : picks)
        EXPECT_EQ(prefs().getInt(std::to_string(pick.truetime), 0), 1) << pick.truetime;
    EXPECT_EQ(prefs().getInt(std::to_string(result.item->truetime), 0), 0) << "the new weapon shows as new";
}

TEST_F(CraftingTest, TwoCandidatesTakeTheSecond)
{
    // With two rows nothing lies between first and last, and the draw falls on index 1 although
    // that is the last one. The picks have no row in this catalog, yet the craft goes through.
    loadCatalog({{"edge", "first", "1.00", "origin", "c"}, {"pistol", "free", "2.00", "origin", "c"}});
    const std::vector<InventoryItem> picks = tenWeapons("n", "akr", "genesis");
    storeAll(picks);
    const Crafting::Result result = Crafting::craft(*database, picks, Crafting::candidatesOf("c"));
    ASSERT_EQ(result.outcome, Crafting::Outcome::Crafted);
    EXPECT_EQ(result.drawn, std::optional<size_t>(1));
    EXPECT_EQ(InventoryItem::text(result.item->skin_name), "free");
}

TEST_F(CraftingTest, ACraftThatCannotHappenChangesNothing)
{
    // Of the three a rows only index 1 can be drawn, and that is "dear" at 151.00, just above the
    // ceiling of 150.
    loadCatalog({{"akr", "genesis", "5.00", "origin", "l"},
                 {"edge", "first", "1.00", "origin", "a"},
                 {"rifle", "dear", "151.00", "origin", "a"},
                 {"edge", "last", "1.00", "origin", "a"}});
    const std::vector<InventoryItem> picks = tenWeapons("l", "akr", "genesis");
    const std::vector<WeaponItem> priced = Crafting::candidatesOf("a");
    std::vector<WeaponItem> unpriced = priced;
    // Index 1 is certain to be drawn, so changing its gunkey is certain to reach the price lookup.
    unpriced[1].gunkey = "nowhere";
    std::vector<InventoryItem> oneMissing = picks;
    // An eleventh pick that is not put in the store. Eleven picks are worth 55, the ceiling
    // becomes 155 and "dear" would be affordable, so the absent pick is what stops the craft.
    oneMissing.push_back(weapon(50, "l", "akr", "genesis"));

    struct Case {
        const char* what;
        const std::vector<InventoryItem>& picks;
        // Held by value because some of the lists are built in place in the table; the picks are
        // references to locals that outlive the loop.
        std::vector<WeaponItem> candidates;
        Crafting::Outcome outcome;
    };
    for (const Case& c : {Case{"only candidates above value + 100", picks, priced, Crafting::Outcome::NoCandidate},
                          Case{"one candidate", picks, {priced[0]}, Crafting::Outcome::NoCandidate},
                          Case{"no candidate", picks, {}, Crafting::Outcome::NoCandidate},
                          Case{"the drawn candidate has no price row", picks, unpriced,
                               Crafting::Outcome::NoPriceRow},
                          Case{"a pick deleted before the confirm", oneMissing, priced,
                               Crafting::Outcome::PickMissing}}) {
        SCOPED_TRACE(c.what);
        clear();
        // Flags left by an earlier case would hide which craft set them.
        prefs().close();
        storeAll(picks);
        const std::vector<std::string> before = keys();
        const Crafting::Result result = Crafting::craft(*database, c.picks, c.candidates);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_FALSE(result.item);
        EXPECT_EQ(keys(), before);
        EXPECT_EQ(prefs().getInt(std::to_string(picks[0].truetime), 0), 0);
    }
}

TEST_F(CraftingTest, AFailedCommitKeepsTheStoreAsItWas)
{
    loadCatalog({{"edge", "first", "1.00", "origin", "c"}, {"pistol", "free", "2.00", "origin", "c"}});
    const std::vector<InventoryItem> picks = tenWeapons("n", "akr", "genesis");
    storeAll(picks);
    const std::vector<std::string> before = keys();
    // Set after the picks are stored, or the setup itself would run into the fault. heal() ends it
    // before the later checks.
    faults->plan().failCall(Treewright::FaultPlan::Call::Write, 1, true);
    const Crafting::Result result = Crafting::craft(*database, picks, Crafting::candidatesOf("c"));
    faults->plan().heal();
    EXPECT_EQ(result.outcome, Crafting::Outcome::StoreFailed);
    EXPECT_EQ(prefs().getInt(std::to_string(picks[0].truetime), 0), 0);

    // The first handle is dropped and the file opened again over files, without the fault layer.
    // The keys then come from what was really written and not from what the handle remembers.
    database.reset();
    SaveFile reopened("inventory", "/data", files);
    std::vector<std::string> after = reopened.GetKeys().value_or(std::vector<std::string>{});
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    reopened.Close();
}
