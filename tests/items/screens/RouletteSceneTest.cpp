/*
 * Plays openings in the scene "Roulete" and checks that the click swaps the stored container for
 * one prize, that the strip then rests with that prize's cell under the marker, and that a failed
 * opening leaves the store as it was. A typical test fills the hand-over statics, stores a
 * container, loads the scene, starts the opening and steps frames until the marker has taken a
 * cell. The screens pass their state on through statics and one shared save store, which outlive a
 * scene, so the fixture resets them around each test. Random draws come from a fixed seed, or from
 * a script where a test needs an exact stop.
 */
#include "support/ScreensTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/services/Preferences.h"
#include "engine/services/RandomSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "items/FragmentController.h"
#include "items/InventoryItemsController.h"
#include "items/screens/CloneAndArrange.h"
#include "items/screens/GridList.h"
#include "items/screens/StopTriggerChecker.h"
#include "items/ui/ErrorCheck.h"
#include "items/ui/GlobalAssetDeliveryManager.h"
#include "handover/Review.h"
#include "items/ui/TopSliderController.h"
#include "store/MemoryFileSystem.h"
#include "store/SaveFile.h"

#include <functional>
#include <limits>
#include <optional>

// The scene "Roulete" on the game's catalog, opened the way the inventory's
// Open does it: the hand-over statics, a stored container, then the load.
class RouletteSceneTest : public ScreensTest {
public:
    // The usual frame length. Waits are counted in these frames, so step(30, kSixtieth) is half a
    // second.
    static constexpr float kSixtieth = 1.0f / 60.0f;

    void SetUp() override
    {
        ScreensTest::SetUp();
        InventoryItemsController::startUp().LoadInventory();
        // A fixed seed makes the unscripted draws, and with them the prize, the same on each run.
        engine::RandomSource::engine().seed(42);
        GridList::isOpenedFromShop = false;
        TopSliderController::clearNeededParams();
    }
    void TearDown() override
    {
        // The database is a static owner. Resetting it drops this test's store, including the one
        // in memory that the sweep installs, so the next test cannot inherit it.
        handover::MainMenuRecyclerGrid::database.reset();
        CloneAndArrange::case_key.clear();
        GridList::fragmentRarity.clear();
        GridList::collection.clear();
        GridList::isitbox = GridList::isItStickerpack = false;
        TopSliderController::clearNeededParams();
        ScreensTest::TearDown();
    }

    // Asks for the database on each call instead of keeping a reference, which would dangle once
    // the owner is reset or given another store.
    Orlindel::Tallybook::SaveFile& store() { return handover::MainMenuRecyclerGrid::getDatabase(); }

    // Sets the hand-over for a container and stores it under `key`.
    void handOver(const std::string& collection, bool box, bool stickerPack, const std::string& key)
    {
        GridList::collection = collection;
        GridList::isitbox = box;
        GridList::isItStickerpack = stickerPack;
        // A rarity word left over from a fragment opening would make this container look like a
        // fragment stack.
        GridList::fragmentRarity.clear();
        CloneAndArrange::case_key = key;
        InventoryItem container(false, !box, box, stickerPack, collection, 0, std::string("c"),
                                std::string(box ? "box" : "case"), collection, 5, 77);
        // The record goes under the same key as `case_key`, which is how the opening finds what to
        // consume.
        store().Set(key, container);
    }

    void loadRoulete()
    {
        // A failed ASSERT leaves just this helper, not the calling test. The two frames after the
        // load run before a caller looks at the scene.
        ASSERT_TRUE(engine::SceneManager::loadScene("Roulete"));
        step(2, kSixtieth);
    }

    // Looked up anew on each call, since a load replaces the scene's objects. It is valid only
    // while "Roulete" is the active scene: after the hand-off to another scene the lookup has
    // nothing to find.
    CloneAndArrange& roulette()
    {
        return *engine::SceneManager::activeScene()->find("Canvas/Roulette")->getComponent<CloneAndArrange>();
    }

    // Returns a copy, so callers can delete keys while looping over it. A listing that fails comes
    // back as an empty list, which is why the failure test reopens a closed store before it reads
    // the keys.
    std::vector<std::string> storedKeys() { return store().GetKeys().value_or(std::vector<std::string>{}); }

    StopTriggerChecker& marker()
    {
        return *engine::SceneManager::activeScene()->find("Canvas/Roulette/StripView/Marker")->getComponent<StopTriggerChecker>();
    }

    // Steps frames of `frame` s until the marker takes the prize at the
    // strip's rest, or `seconds` pass.
    void rollUntilRest(float seconds, float frame = kSixtieth)
    {
        // Running out of time is silent, so callers check `taken` afterwards. The limit is in
        // simulated seconds, not in frames: 20 s is about 1200 frames at a sixtieth and 400 at a
        // twentieth.
        for (float t = 0; t < seconds && !marker().taken; t += frame)
            step(1, frame);
    }

    // The cell carries its item as serialized text, and this returns the text of the last cell the
    // marker touched. It is empty when no cell has been touched or that cell is gone.
    std::string markerCellRecord()
    {
        auto* marker = engine::SceneManager::activeScene()->find("Canvas/Roulette/StripView/Marker");
        auto* checker = marker->getComponent<StopTriggerChecker>();
        engine::GameObject* cell = checker->lastcollided.get();
        return cell ? cell->find("Image/objectItem")->getComponent<engine::Text>()->text : std::string();
    }
};

TEST_F(RouletteSceneTest, OpeningACaseStoresExactlyOnePrizeFromTheCellUnderTheMarker)
{
    handOver("origin", false, false, "3origin_case");
    loadRoulete();
    EXPECT_TRUE(log_->lines(engine::LogLevel::Warning).empty()) << "the scene content loads cleanly";
    EXPECT_TRUE(log_->lines(engine::LogLevel::Error).empty()) << "the scene content loads cleanly";
    ASSERT_EQ(roulette().listItems.size(), 157u);
    ASSERT_EQ(roulette().clones.size(), 157u);
    EXPECT_FALSE(CloneAndArrange::canforninner);

    ASSERT_TRUE(engine::EventSystem::click("Canvas/Roulette/Opener"));
    step(1, kSixtieth);
    EXPECT_FALSE(CloneAndArrange::rolling) << "released once the prize is stored";
    EXPECT_FALSE(store().HasKey("3origin_case")) << "the container is consumed at the click";
    ASSERT_EQ(storedKeys().size(), 1u) << "and the prize is stored with it";
    // Kept so that the check after the roll can tell "still the same prize" from "one prize, but
    // stored again".
    const std::string storedAtClick = storedKeys()[0];
    EXPECT_EQ(engine::Preferences::instance().getInt("cases_opened"), 1);
    EXPECT_EQ(engine::Preferences::instance().getInt("openedCasesForLeaderboard"), 1);
    EXPECT_EQ(engine::Preferences::instance().getInt("ActionsMaded"), 1);
    const float target = roulette().targetPosition;
    // These bounds are the ends of two draws, a cell from 15 to 134 at 200 units each and an
    // offset from 0 to 299. Cell 134 with offset 0 gives -26800, and cell 15 with offset 299 gives
    // -2701.
    EXPECT_GE(target, -(134 * 200.0f));
    EXPECT_LE(target, -(15 * 200.0f) + 299);

    rollUntilRest(20.0f);
    ASSERT_TRUE(marker().taken) << "the strip came to rest";
    const std::vector<std::string> keys = storedKeys();
    ASSERT_EQ(keys, std::vector<std::string>{storedAtClick}) << "nothing more is stored at the stop";
    InventoryItem reader;
    // Read while the strip still exists. `drawn` is a copy, so it can be compared after the
    // hand-off has changed the scene.
    const InventoryItem drawn = reader.DeserializeFromString(markerCellRecord());
    const InventoryItem prize = *store().Get<InventoryItem>(keys[0]);
    // A prize's key is its time followed by its gun name.
    EXPECT_EQ(keys[0], std::to_string(prize.time) + *drawn.gun_name);
    EXPECT_EQ(prize.gun_name, drawn.gun_name);
    EXPECT_EQ(prize.skin_name, drawn.skin_name);
    EXPECT_EQ(prize.st, drawn.st);
    EXPECT_TRUE(prize.isitgun);
    EXPECT_EQ(engine::Preferences::instance().getInt("OpenedCountOf" + *drawn.gun_name), 1);

    step(30, kSixtieth); // still in the same second, and canTrigger stays set
    EXPECT_EQ(storedKeys().size(), 1u);
    EXPECT_FALSE(TopSliderController::item) << "the banner waits for the hand-off";
    // With the 30 frames above this makes 70, about 1.17 s after the rest, which passes the normal
    // delay of one second.
    step(40, kSixtieth);
    ASSERT_TRUE(TopSliderController::item);
    EXPECT_EQ(TopSliderController::item->skin_name, drawn.skin_name);
    EXPECT_TRUE(TopSliderController::isreceived);
    // The scene that follows depends on the drawn skin: one with a texture goes to the inspection,
    // another to the menu. Asking the asset manager keeps the test right whichever skin is drawn.
    const bool textured = GlobalAssetDeliveryManager::gunSpriteOrNull(*drawn.gun_name, *drawn.skin_name) != nullptr;
    if (textured) {
        ASSERT_EQ(engine::SceneManager::activeScene()->name(), "Gunreview") << "the prize opens in the inspection";
        ASSERT_TRUE(handover::Review::weaponItem);
        EXPECT_EQ(handover::Review::weaponItem->skinkey, *drawn.skin_name);
        // False for a prize just won, whereas a skin picked from the preview grid opens the same
        // scene with this set to true.
        EXPECT_FALSE(handover::Review::openfromcase);
    } else {
        EXPECT_EQ(engine::SceneManager::activeScene()->name(), "SampleScene") << "back to the main menu";
    }
}

TEST_F(RouletteSceneTest, EveryContainerKindOpensAndMovesOnAfterItsDelay)
{
    struct Case {
        const char* label;
        const char* collection;
        bool box, stickerPack;
        // An empty word means an ordinary container. Otherwise it names the fragment rarity and
        // selects the other branches below.
        const char* fragmentWord;
        bool fast;
        const char* counter;
    };
    // Only the box counts as "boxes_opened"; the other two count as cases. The sticker pack is
    // also the one row that runs in fast mode.
    const Case cases[] = {
        {"box", "origin", true, false, "", false, "boxes_opened"},
        {"sticker pack", "shine", false, true, "", true, "cases_opened"},
        {"fragment stack", "brimhold 2", false, false, "epic", false, "cases_opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Counters start from nothing for each kind, so each can expect exactly 1. The fast-mode
        // setting has to follow, or it would be wiped as well.
        engine::Preferences::instance().deleteAll();
        engine::Preferences::instance().setInt("IsFastOpeningModeActivated", c.fast ? 1 : 0);
        // Removes the prize, and for fragments the stack, of the previous round, which would upset
        // the key counts below.
        for (const std::string& key : storedKeys())
            store().Delete(key);
        std::string key = "9" + std::string(c.collection) + "_case";
        if (*c.fragmentWord) {
            // The stack is stored by the fragment code itself under "fragment" plus the word, here
            // "fragmentepic". The statics are therefore filled by hand instead of through
            // handOver(), which would store a container too.
            FragmentController::addSomeFragments(c.fragmentWord, 12);
            key = "fragment" + std::string(c.fragmentWord);
            GridList::collection = c.collection;
            GridList::isitbox = GridList::isItStickerpack = false;
            GridList::fragmentRarity = c.fragmentWord;
            CloneAndArrange::case_key = key;
        } else {
            handOver(c.collection, c.box, c.stickerPack, key);
        }
        loadRoulete();
        ASSERT_EQ(roulette().listItems.size(), 157u);
        ASSERT_TRUE(engine::EventSystem::click("Canvas/Roulette/Opener"));
        step(1, kSixtieth);
        EXPECT_EQ(engine::Preferences::instance().getInt(c.counter), 1);
        if (*c.fragmentWord) {
            ASSERT_TRUE(store().HasKey(key)) << "a stack of 12 keeps its key";
            // A stack keeps its count in `skin_index`: 12 less the 10 an opening costs leaves 2.
            EXPECT_EQ(FragmentController::getFragment(c.fragmentWord)->skin_index, 2) << "10 fragments taken";
        } else {
            EXPECT_FALSE(store().HasKey(key));
        }
        // The hand-over is used up by the click, so a second one could not consume anything more.
        EXPECT_EQ(GridList::fragmentRarity, "");
        EXPECT_EQ(CloneAndArrange::case_key, "");

        rollUntilRest(20.0f);
        ASSERT_TRUE(marker().taken);
        // A fragment stack survives beside its prize, which makes two keys; other containers are
        // replaced by the prize.
        EXPECT_EQ(storedKeys().size(), *c.fragmentWord ? 2u : 1u) << "exactly one prize is stored";
        for (const auto& stored : storedKeys())
            if (stored != key) {
                const InventoryItem prize = *store().Get<InventoryItem>(stored);
                if (c.stickerPack) {
                    EXPECT_EQ(prize.gun_name, "sticker");
                }
                if (*c.fragmentWord) {
                    EXPECT_EQ(prize.skinrarity, "e");
                }
                EXPECT_FALSE(prize.st && (c.box || c.stickerPack)) << "no StatTrack on boxes and stickers";
            }
        const float delay = c.fast ? 0.3f : 1.0f;
        // Brackets the delay by three frames on each side. At 1 s the banner must be empty after
        // 57 frames and filled after 63; at 0.3 s the limits are 15 and 21.
        step(static_cast<int>(delay * 60) - 3, kSixtieth);
        EXPECT_FALSE(TopSliderController::item) << "not yet";
        step(6, kSixtieth);
        EXPECT_TRUE(TopSliderController::item) << "posted after " << delay << " s";
        // The item is still in the mailbox, as no test code has taken it. Left there, it would
        // fail the "not yet" check of the next kind.
        TopSliderController::clearNeededParams();
    }
}

TEST_F(RouletteSceneTest, StaleHandOverCannotConsumeAContainer)
{
    handOver("origin", false, false, "3origin_case");
    loadRoulete();
    ASSERT_TRUE(engine::EventSystem::click("Canvas/Preview/Close")) << "an abandoned Open";
    step(2, kSixtieth);
    EXPECT_EQ(CloneAndArrange::case_key, "");

    // A later preview of the same collection only previews.
    GridList::collection = "origin";
    loadRoulete();
    EXPECT_FALSE(engine::SceneManager::activeScene()->find("Canvas/Roulette/Opener")->activeSelf());
    // The hidden button cannot be clicked, so its handler is called directly. The key is empty by
    // now, and the call must neither consume the container nor leave `rolling` set.
    roulette().openButtonClick(CloneAndArrange::case_key);
    step(1, kSixtieth);
    EXPECT_TRUE(store().HasKey("3origin_case"));
    EXPECT_FALSE(CloneAndArrange::rolling);
    EXPECT_EQ(engine::Preferences::instance().getInt("cases_opened"), 0);
}

TEST_F(RouletteSceneTest, CellsAndCloseReactBeforeTheOpenAndAgainOnceThePrizeIsStored)
{
    handOver("origin", false, false, "3origin_case");
    loadRoulete();
    step(600, kSixtieth); // ten seconds of looking before the click
    // Before the open a listed skin reacts: the 3D view, or the small panel.
    // A skin with a 3D texture opens the inspection, whose back button
    // reopens the same container; another shows the small panel.
    auto cellReacts = [this] {
        // A click that reaches nothing counts as no reaction.
        if (!engine::EventSystem::click("Canvas/Preview/Grid/Content/PreviewCell(Clone)"))
            return false;
        step(1, kSixtieth);
        // Which way a cell reacts depends on its skin, so both are accepted. This one leaves the
        // scene and comes back, which means objects found earlier must not be used afterwards.
        if (engine::SceneManager::activeScene()->name() == "Gunreview") {
            EXPECT_TRUE(handover::Review::openfromcase);
            step(1, kSixtieth);
            EXPECT_TRUE(engine::EventSystem::click("Canvas/back"));
            step(2, kSixtieth);
            EXPECT_EQ(engine::SceneManager::activeScene()->name(), "Roulete");
            step(2, kSixtieth);
            return true;
        }
        engine::GameObject* review = engine::SceneManager::activeScene()->find("Canvas/ReviewPanel");
        // Noted before the panel is clicked away, so closing it does not change the answer.
        const bool reacted = review && review->activeSelf();
        if (reacted && engine::EventSystem::click("Canvas/ReviewPanel"))
            step(1, kSixtieth);
        return reacted;
    };
    ASSERT_TRUE(cellReacts());
    ASSERT_TRUE(engine::EventSystem::click("Canvas/Roulette/Opener"));
    step(1, kSixtieth);
    ASSERT_EQ(storedKeys().size(), 1u);
    const std::string prizeKey = storedKeys()[0];
    EXPECT_NE(prizeKey, "3origin_case");

    // Mid-roll: the prize is stored, so nothing holds the player.
    EXPECT_TRUE(cellReacts()) << "the cells react once the prize is stored";
    ASSERT_TRUE(engine::EventSystem::click("Canvas/Preview/Close")) << "the close button is not covered";
    step(1, kSixtieth);
    // Either sign proves that the menu was asked for: it is the active scene, or an error in the
    // log names it.
    EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Error, "SampleScene") ||
                engine::SceneManager::activeScene()->name() == "SampleScene")
        << "the close button leaves mid-roll";
    EXPECT_EQ(storedKeys(), std::vector<std::string>{prizeKey}) << "leaving keeps the prize, and only it";
}

TEST_F(RouletteSceneTest, NoStopIsReportedWhileTheStripMovesAndItRestsOnItsTarget)
{
    handOver("origin", false, false, "3origin_case");
    loadRoulete();
    step(600, kSixtieth); // ten seconds of looking before the click
    ASSERT_TRUE(engine::EventSystem::click("Canvas/Roulette/Opener"));
    step(1, kSixtieth);

    engine::GameObject* strip = engine::SceneManager::activeScene()->find("Canvas/Roulette/StripView/StripOffset/Strip");
    // Holds the position one frame back. It is updated at the end of the loop body, so when the
    // stop is reported it still shows where the strip was before it was set on the target.
    float previous = strip->transform().localPosition().x;
    bool reported = false;
    // 1200 frames are 20 s. The loop ends early at the first report, so the checks inside run at
    // most once.
    for (int frame = 0; frame < 1200 && !reported; ++frame) {
        step(1, kSixtieth);
        const float x = strip->transform().localPosition().x;
        if (CloneAndArrange::canTrigger) {
            reported = true;
            EXPECT_LT(std::abs(previous - roulette().targetPosition), 1.0f)
                << "seen within a unit of the target, at frame " << frame;
            // Exact equality is intended: the strip is placed on the target at the stop and does
            // not merely come close to it.
            EXPECT_EQ(x, roulette().targetPosition) << "and then set on it";
        }
        previous = x;
    }
    EXPECT_TRUE(reported);
    step(30, kSixtieth);
    EXPECT_EQ(strip->transform().localPosition().x, roulette().targetPosition) << "at rest";
}

TEST_F(RouletteSceneTest, EmptyDropListKeepsTheContainerShowsTheErrorAndGoesBack)
{
    // No catalog row belongs to this collection, so the strip has nothing to show, while the
    // container itself is really stored.
    handOver("no such collection", false, false, "4nothing_case");
    loadRoulete();
    EXPECT_TRUE(roulette().listItems.empty());
    EXPECT_TRUE(engine::SceneManager::activeScene()->find("Canvas/ErrorPopup/Container")->activeSelf());
    EXPECT_TRUE(store().HasKey("4nothing_case"));
    EXPECT_EQ(CloneAndArrange::case_key, "");
    // 80 frames are about 1.3 s, after which the scene has returned to the menu without a click.
    step(80, kSixtieth);
    EXPECT_EQ(engine::SceneManager::activeScene()->name(), "SampleScene") << "back to the main menu";
}

TEST_F(RouletteSceneTest, GiftBoxPreviewListsItsContainersWithoutClicksAndClosesBackToTheShop)
{
    GridList::collection = "gift";
    GridList::isitbox = true;
    GridList::isOpenedFromShop = true;
    // No key and no stored container: this is the shop's look at the contents, with nothing to
    // open.
    CloneAndArrange::case_key.clear();
    loadRoulete();
    ASSERT_EQ(GridList::items.size(), 8u);
    engine::GameObject* grid = engine::SceneManager::activeScene()->find("Canvas/Preview/Grid/Content");
    ASSERT_EQ(grid->childCount(), 8u);
    int bound = 0;
    // Sums the click listeners over the cells, so a container cell that gained a listener would
    // raise the total above 2.
    for (engine::GameObject* cell : grid->children())
        bound += static_cast<int>(cell->getComponent<engine::Button>()->onClick.listenerCount());
    EXPECT_EQ(bound, 2) << "only the two weapon skins open a review";
    EXPECT_EQ(grid->child(0)->find("weaponImage")->getComponent<engine::Image>()->spritePath.path,
              "inventaryCases/originbox");
    EXPECT_EQ(engine::SceneManager::activeScene()->find("Canvas/Preview/Title")->getComponent<engine::Text>()->text,
              "\"gift\" Box");
    EXPECT_FALSE(engine::SceneManager::activeScene()->find("Canvas/Roulette/Opener")->activeSelf()) << "preview only";

    ASSERT_TRUE(engine::EventSystem::click("Canvas/Preview/Close"));
    step(2, kSixtieth);
    EXPECT_EQ(engine::SceneManager::sceneByName("Roulete"), nullptr) << "the preview over the shop is unloaded";
    EXPECT_FALSE(log_->hasFragment(engine::LogLevel::Error, "SampleScene")) << "and the menu is not loaded anew";
    EXPECT_FALSE(GridList::isOpenedFromShop);
}

namespace {
// 300 stops; the sanitizer build, many times slower, checks memory on the
// 15 chosen stops and 5 more.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kSweepStops = 20;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in its own #if because a preprocessor without __has_feature cannot parse
// the call, even behind a defined() check on the same line.
constexpr size_t kSweepStops = 20;
#else
constexpr size_t kSweepStops = 300;
#endif
#else
constexpr size_t kSweepStops = 300;
#endif

// The cell that rests under the marker, read from the scene as it stands:
// the one whose collider overlaps the marker's, or, with the marker over the
// gap between two cells, the one left of it (the last to enter).
engine::GameObject* cellRestingUnderMarker(CloneAndArrange& roulette, engine::GameObject& markerObject)
{
    const engine::Rect marker = markerObject.getComponent<engine::BoxCollider2D>()->worldRect();
    engine::GameObject* left = nullptr;
    // Starts below any real edge, so the first cell found to the left is taken.
    float leftEdge = -std::numeric_limits<float>::max();
    for (const engine::ObjectHandle& handle : roulette.clones) {
        engine::GameObject* cell = handle.get();
        const engine::Rect rect = cell->getComponent<engine::BoxCollider2D>()->worldRect();
        // Strict comparisons, so edges that merely touch are no overlap. A cell whose right edge
        // lies exactly on the marker's left edge falls to the test below, where <= accepts it as
        // the left neighbour. With no overlap and nothing to the left the result is null.
        if (rect.x < marker.xMax() && marker.x < rect.xMax())
            return cell;
        if (rect.xMax() <= marker.x && rect.xMax() > leftEdge) {
            leftEdge = rect.xMax();
            left = cell;
        }
    }
    return left;
}
} // namespace

TEST_F(RouletteSceneTest, StoredPrizeIsTheCellRestingUnderTheMarkerOverASweepOfStopOffsets)
{
    // Scripted (cell, offset) draws: the ends of both ranges, offsets that put
    // a cell's edge on the marker's edge or the marker over a gap, then a
    // spread over the whole range. Frame lengths and both speeds vary.
    std::vector<std::pair<int, int>> stops = {{15, 0},    {134, 299}, {15, 299}, {134, 0},   {60, 147},
                                              {60, 146},  {60, 148},  {61, 145}, {62, 149},  {70, 151},
                                              {71, 152},  {72, 153},  {73, 345 % 300}, {90, 1}, {91, 298}};
    // 37 and 120 share no factor, so 120 steps in a row visit each cell from 15 to 134 once. The i
    // / 7 term shifts the offsets slowly. For example, i = 7 gives cell 34 and offset 18.
    for (int i = 0; stops.size() < kSweepStops; ++i)
        stops.emplace_back(15 + (i * 37) % 120, (i * 131 + i / 7) % 300);
    // The commits of 300 openings on a folder in memory: the sweep is about
    // the strip, not the disk.
    auto files = std::make_shared<Treewright::MemoryFileSystem>();
    // The folder is added before the store is opened on it. From the next line on, store() means
    // this one.
    files->addDirectory("/data");
    handover::MainMenuRecyclerGrid::database = std::make_unique<Orlindel::Tallybook::SaveFile>("inventory", "/data", files);
    int mismatches = 0;
    for (size_t n = 0; n < stops.size(); ++n) {
        const auto [a, b] = stops[n];
        SCOPED_TRACE("cell " + std::to_string(a) + ", offset " + std::to_string(b));
        // Mostly the fast glide at 20 frames a second, which keeps the sweep
        // short; every fourth at 60, a few at 144 and a few at normal speed.
        const bool fast = n % 25 != 3;
        // The first match wins: stop 57 fits both tests and runs at 144 frames a second, not 60.
        // Stops 3 and 7 bring the normal speed and the shortest frame into the short sweep of 20
        // as well.
        const float frame = n % 50 == 7 ? 1.0f / 144.0f : n % 4 == 1 ? 1.0f / 60.0f : 1.0f / 20.0f;
        engine::Preferences::instance().setInt("IsFastOpeningModeActivated", fast ? 1 : 0);
        // Leaves the coming container as the only key, so the single key after the click must be
        // this stop's prize.
        for (const std::string& key : storedKeys())
            store().Delete(key);
        handOver("origin", false, false, "3origin_case");
        loadRoulete();
        // Scripted after the load, so nothing drawn while the scene is set up can use up the two
        // values. The opening takes the cell first, then the offset.
        engine::RandomSource::engine().script({static_cast<double>(a), static_cast<double>(b)});
        roulette().openButtonClick(CloneAndArrange::case_key);
        ASSERT_EQ(storedKeys().size(), 1u);
        // Read before the roll, so the comparison is between what was decided at the click and
        // what the strip shows later.
        const InventoryItem stored = *store().Get<InventoryItem>(storedKeys()[0]);

        rollUntilRest(fast ? 8.0f : 20.0f, frame);
        ASSERT_TRUE(marker().taken);
        step(3, frame);
        engine::GameObject* markerObject = &marker().gameObject();
        engine::GameObject* resting = cellRestingUnderMarker(roulette(), *markerObject);
        ASSERT_NE(resting, nullptr);
        InventoryItem reader;
        const InventoryItem shown =
            reader.DeserializeFromString(resting->find("Image/objectItem")->getComponent<engine::Text>()->text);
        const bool same = shown.gun_name == stored.gun_name && shown.skin_name == stored.skin_name &&
                          shown.st == stored.st && shown.skin_index == stored.skin_index;
        EXPECT_TRUE(same) << "stored " << *stored.skin_name << ", resting " << *shown.skin_name;
        // The resting cell follows from the draw. With cell 60, offset 146 rests on "63" and
        // offset 147 on "62": a larger offset leaves the strip further right, which brings an
        // earlier cell under the marker.
        EXPECT_EQ(resting->name(), std::to_string(a + 2 + (b < 147 ? 1 : 0))) << "the scene's geometry";
        EXPECT_EQ(marker().lastcollided.get(), resting) << "and it is the last cell that entered the marker";
        mismatches += same ? 0 : 1;
        TopSliderController::clearNeededParams();
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(RouletteSceneTest, AFailedOpeningChangesNothingShowsTheErrorAndReleasesTheLock)
{
    struct Case {
        const char* label;
        // Runs between the load and the click, so the scene is built normally and only the opening
        // itself meets the fault.
        std::function<void(RouletteSceneTest&)> breakIt;
    };
    const Case cases[] = {
        {"a prize key over the store's limit",
         [](RouletteSceneTest& test) {
             // A prize's key contains its gun name, so 300 letters make the key too long for the
             // store. The record goes into the strip's cells throughout, because any of them may
             // be drawn.
             InventoryItem overlong(true, false, false, "origin", -1, std::string("r"), std::string(300, 'k'),
                                    std::string("Long"), 0, 0);
             for (const engine::ObjectHandle& cell : test.roulette().clones)
                 if (engine::GameObject* record = cell.get()->find("Image/objectItem"))
                     record->getComponent<engine::Text>()->text = overlong.SerializeToString(overlong);
         }},
        {"a closed save file", [](RouletteSceneTest& test) { test.store().Close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::Preferences::instance().deleteAll();
        // Needed before the keys can be listed and deleted, in case the store was left closed.
        if (!store().IsOpen())
            store().ReOpen();
        for (const std::string& key : storedKeys())
            store().Delete(key);
        handOver("origin", false, false, "3origin_case");
        loadRoulete();
        c.breakIt(*this);
        ASSERT_TRUE(engine::EventSystem::click("Canvas/Roulette/Opener"));
        step(1, kSixtieth);
        // The second case closed the store, and a closed one could not show whether the container
        // is still there.
        if (!store().IsOpen())
            store().ReOpen();
        EXPECT_EQ(storedKeys(), std::vector<std::string>{"3origin_case"}) << "the container stays, nothing else";
        EXPECT_TRUE(engine::SceneManager::activeScene()->find("Canvas/ErrorPopup/Container")->activeSelf())
            << "the error popup";
        EXPECT_FALSE(CloneAndArrange::rolling) << "the roll lock is released";
        EXPECT_EQ(roulette().targetPosition, 0.0f) << "the strip does not glide";
        EXPECT_EQ(engine::Preferences::instance().getInt("cases_opened"), 0) << "nothing is counted";
        // Ten seconds without a stop shows that the roll never began, not merely that it had not
        // ended yet.
        step(600, kSixtieth);
        EXPECT_FALSE(marker().taken) << "no stop, no hand-off";
        ASSERT_TRUE(engine::EventSystem::click("Canvas/Preview/Close"));
        step(1, kSixtieth);
        EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Error, "SampleScene") ||
                    engine::SceneManager::activeScene()->name() == "SampleScene")
            << "the player can leave";
    }
}
