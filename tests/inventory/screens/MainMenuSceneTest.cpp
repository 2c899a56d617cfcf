/*
 * Plays the main menu scene as a player would: items go into the store, loadMenu opens the
 * inventory, and taps address buttons by their path in the scene. Results are read back from scene
 * objects, the store, the preferences and the static fields through which the screens hand values
 * to each other. Those statics outlive a scene, so the fixture resets them around each test. Store
 * entries that a test expects on the first display must be set before loadMenu. Ads come from a
 * fake service whose results the test delivers by hand.
 */
#include "support/ScreensTest.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/AdService.h"
#include "engine/services/Application.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/Text.h"
#include "handover/CloneAndArrange.h"
#include "handover/CraftController.h"
#include "handover/ErrorCheck.h"
#include "handover/GridList.h"
#include "handover/MainMenuButtonsController.h"
#include "handover/MainMenuController.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "handover/MenuController.h"
#include "handover/SellPanelController.h"
#include "app/registration/Registration.h"
#include "inventory/screens/InventoryScreens.h"
#include "inventory/screens/MainMenuController.h"
#include "inventory/screens/RemoveALlNewController.h"
#include "items/InventoryItemsController.h"
#include "store/SaveFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

// Ends with a slash because slot() appends the row name directly.
constexpr const char* kGrid = "MainMenuCanvas/Layouts/InventoryLayout/InventoryPanel/Grid/Container/";
constexpr const char* kMenu = "MainMenuCanvas/ItemMenu(Clone)/Buttons/";

// Builds the path of one card place, with both numbers counted from zero. In rows of four, the
// fourth item is slot(0, 3) and the fifth is slot(1, 0). The row name comes from the controller
// itself, so the paths follow its naming.
std::string slot(int row, int index)
{
    return std::string(kGrid) + MainMenuController::rowName(row, 4) + "/Slot" + std::to_string(index);
}

// An ad service whose loaded types the test sets and whose shows it ends.
class FakeAds : public engine::AdService {
public:
    // A bit mask of ad types, tested with a bitwise and. Several types can be loaded at once, and
    // 0 means that none is.
    int loaded = 0;
    // Keeps the arguments of one show() call, callbacks included, so that finish() can deliver the
    // result at a later moment that the test picks.
    struct Show {
        int style;
        std::string placement;
        OwnerAlive owner;
        ResultCallback onResult;
    };
    std::vector<Show> shows;

    bool isLoaded(int type) override { return (loaded & type) != 0; }
    void show(int style, const std::string& placement, OwnerAlive owner, ResultCallback onResult) override
    {
        shows.push_back({style, placement, std::move(owner), std::move(onResult)});
    }
    // Reports `result` of the last show, unless its owner is gone.
    void finish(Result result)
    {
        // At least one show must have been recorded, since back() needs a non-empty vector. The
        // entry is copied because the callback may lead to another show(), whose push_back could
        // move the storage under a reference.
        Show last = shows.back();
        // A show that came without an owner callback counts as having a living owner.
        if (last.onResult && (!last.owner || last.owner()))
            last.onResult(result);
    }
};

// The main menu scene on the rig's catalog, with a fresh inventory.
class MainMenuSceneTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        // Every component type of the game, for the screens whose prefabs exist.
        app::Registration::registerComponents(engine::ComponentRegistry::instance());
        // Clears what an earlier test in the same process may have left. TearDown does it again,
        // so later tests of other fixtures start without these values too.
        resetStatics();
    }
    void TearDown() override
    {
        engine::AdService::setCurrent(nullptr);
        // The tab bar test puts in a handler that captures its local variables by reference, so
        // the handler must not outlive that test.
        handover::MenuController::SwitchToMenu.clear();
        resetStatics();
        // The database is static as well, and is dropped here so that one test's items do not
        // reach the next.
        handover::MainMenuRecyclerGrid::database.reset();
        ScreensTest::TearDown();
    }
    static void resetStatics()
    {
        handover::MainMenuController::shouldUpdate = false;
        handover::MainMenuController::shouldShowEracePanel = false;
        handover::MainMenuButtonsController::inventory = handover::MainMenuButtonsController::shop = false;
        handover::MenuController::isSwitching = false;
        handover::CraftController::selecteItem.reset();
        handover::CraftController::shouldUpdate = false;
        handover::SellPanelController::temp.reset();
        handover::ErrorCheck::errorText.clear();
        handover::CloneAndArrange::case_key.clear();
        handover::GridList::fragmentRarity.clear();
    }

    Orlindel::Tallybook::SaveFile& store() { return handover::MainMenuRecyclerGrid::getDatabase(); }
    engine::Scene& scene() { return *engine::SceneManager::activeScene(); }
    engine::GameObject* find(const std::string& path) { return scene().find(path); }
    // A missing object counts as inactive, and so does an object whose own flag is set but whose
    // parent is hidden.
    bool active(const std::string& path)
    {
        engine::GameObject* object = find(path);
        return object && object->activeInHierarchy();
    }
    void loadMenu()
    {
        // A registered player: the nickname panel stays closed.
        engine::Preferences::instance().setString("UserNickName", "Tester");
        engine::SceneManager::loadScene("SampleScene");
        step(2);
        ASSERT_EQ(scene().name(), "SampleScene");
        // The menu opens on the play layout unless a screen asked for the
        // inventory; the left menu's button opens it.
        if (!active("MainMenuCanvas/Layouts/InventoryLayout"))
            tap("MainMenuCanvas/LeftMenu/Inventory");
    }
    void tap(const std::string& path)
    {
        // A failed ASSERT leaves only this helper, skipping its step, and the calling test goes on
        // with its next line.
        ASSERT_TRUE(engine::EventSystem::click(path)) << path;
        step();
    }
    // The default of -1 tells a count that was never written from a real count of 0.
    int unseenCount() { return engine::Preferences::instance().getInt(MainMenuController::kUnseenCount, -1); }
    // Needs a loaded menu, because the result of find is dereferenced without a check.
    MainMenuController& grid()
    {
        return *find("MainMenuCanvas/Layouts/InventoryLayout/InventoryPanel")->getComponent<MainMenuController>();
    }
};

TEST_F(MainMenuSceneTest, LoadsWithEveryOtherScreenMissingAndWarnsOnly)
{
    // The game's content without the other screens' menu prefabs.
    const std::filesystem::path copy = dataDir_ / "content-copy";
    const std::filesystem::path content = CASEROLL_CONTENT_DIR;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
        const std::filesystem::path relative = std::filesystem::relative(entry.path(), content);
        const std::string first = relative.begin()->string();
        // Directories are passed over here and created below only when a file needs them.
        if (first == "test" || !entry.is_regular_file())
            continue;
        // Matches direct children of prefabs/menu only. For example, prefabs/menu/shop.json is
        // left out, while itemMenu.json stays because the cards open it.
        if (relative.parent_path() == std::filesystem::path("prefabs") / "menu" && relative.filename() != "itemMenu.json")
            continue;
        std::filesystem::create_directories((copy / relative).parent_path());
        std::filesystem::copy_file(entry.path(), copy / relative);
    }
    engine::Application::Config config = engine::Application::defaultConfig();
    const engine::Application::Config saved = config;
    config.contentPath = copy;
    // Takes the data path the application is already using, so that the changed configuration
    // still works on this test's own data.
    config.persistentDataPath = engine::Application::persistentDataPath();
    engine::Application::configure(config);
    loadMenu();
    // Put back only after the menu has loaded, since the prefabs are looked up during the load. A
    // failed ASSERT inside loadMenu returns here, so this line still runs.
    engine::Application::configure(saved);
    for (const auto& entry : log_->entries())
        EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
    EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Warning, "the prefab \"menu/shop\" is missing"));
    EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Warning, "the prefab \"menu/craft\" is missing"));
    EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Warning, "the prefab \"menu/promo_create\" is missing"));
    EXPECT_TRUE(active("MainMenuCanvas/Layouts/InventoryLayout/InventoryPanel"));
    EXPECT_FALSE(active("MainMenuCanvas/Layouts/InventoryLayout/ShopPanel"));
    // These are the three gifts of a fresh inventory, all still unseen.
    EXPECT_EQ(unseenCount(), 3);
    EXPECT_EQ(grid().allitems.size(), 3u);
}

TEST_F(MainMenuSceneTest, LoadsWithTheScreensThatExistAndTheirPanelsClosed)
{
    loadMenu();
    for (const auto& entry : log_->entries())
        EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
    EXPECT_FALSE(active("MainMenuCanvas/Panels/PromoCreatePanel/promo_create")) << "opened by the picker only";
    EXPECT_TRUE(engine::EventSystem::click(slot(0, 0) + "/InventoryItem")) << "nothing covers the grid";
}

TEST_F(MainMenuSceneTest, ARaisedRefreshReloadsOnceAndScrollsBackToTheTop)
{
    // Adds the keys 100akr to 139akr, which makes 43 items together with the three gifts.
    for (int i = 0; i < 40; ++i)
        store().Set(std::to_string(100 + i) + "akr", InventoryItem(true, false, false, std::string("origin"), 1,
                                                                   std::string("r"), std::string("akr"),
                                                                   std::string("Worm"), 100 + i, 100 + i));
    loadMenu();
    auto* scroller = find("MainMenuCanvas/Layouts/InventoryLayout/InventoryPanel/Grid")->getComponent<engine::RecyclingScroller>();
    // Ten full rows hold 40 items and an eleventh holds the other three.
    EXPECT_EQ(scroller->NumberOfCells(), 11) << "43 items in rows of four";
    scroller->SetScrollPosition(1000.0f);
    step();
    store().Delete("100akr");
    // The scroller stands away from the top and one item is gone from the store, so the single
    // step below has both a changed list and a changed position to put right.
    handover::MainMenuController::shouldUpdate = true;
    step();
    // The menu lowers the flag itself. One item fewer than 43 leaves 42.
    EXPECT_FALSE(handover::MainMenuController::shouldUpdate);
    EXPECT_EQ(grid().allitems.size(), 42u);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 0.0f);
}

TEST_F(MainMenuSceneTest, TappingAnUnseenCardLowersTheCountOnceAndItemsOfOneTruetimeShareTheMark)
{
    // The last argument is the truetime. Both items get 777 under different keys, so they are two
    // cards that share one seen mark.
    store().Set("5akr", InventoryItem(true, false, false, std::string("origin"), 1, std::string("r"), std::string("akr"),
                                      std::string("Worm"), 5, 777));
    store().Set("6usp", InventoryItem(true, false, false, std::string("origin"), 1, std::string("c"), std::string("usp"),
                                      std::string("Fiend"), 6, 777));
    loadMenu();
    // Three gifts and the two weapons added above.
    EXPECT_EQ(unseenCount(), 5);
    ASSERT_TRUE(active(slot(0, 3) + "/NewIcon")) << "the weapons sort after the three gifts";
    ASSERT_TRUE(active(slot(1, 0) + "/NewIcon"));

    tap(slot(0, 3) + "/InventoryItem");
    EXPECT_EQ(unseenCount(), 4);
    EXPECT_FALSE(active(slot(0, 3) + "/NewIcon"));
    // Closes the item menu, so the second tap on the card starts from the same state as the first.
    tap("MainMenuCanvas/CloseButton");
    tap(slot(0, 3) + "/InventoryItem");
    EXPECT_EQ(unseenCount(), 4) << "a seen card changes nothing";

    // The first tap lowered the count by one, from 5 to 4, although two items share its truetime.
    // The reload counts afresh: both weapons are now seen, which leaves the three gifts.
    handover::MainMenuController::shouldUpdate = true;
    step();
    EXPECT_FALSE(active(slot(1, 0) + "/NewIcon")) << "the other item of that truetime is seen too";
    EXPECT_EQ(unseenCount(), 3);
}

TEST_F(MainMenuSceneTest, AnUnreadableEntryIsSkippedWithAWarning)
{
    // A plain string stands where an item is expected. The load must name its key in a warning and
    // still list the three gifts.
    store().Set("broken", std::string("not an item"));
    loadMenu();
    EXPECT_EQ(grid().allitems.size(), 3u);
    EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Warning, "MainMenuController: the entry \"broken\""));
}

TEST_F(MainMenuSceneTest, SellHandsTheItemToTheSellPanelAndCountsANormalAction)
{
    // The truetime of 900 is what identifies this item again in the sell panel's hand-over field.
    store().Set("5akr", InventoryItem(true, false, false, std::string("origin"), 1, std::string("r"), std::string("akr"),
                                      std::string("Worm"), 5, 900));
    loadMenu();
    tap(slot(0, 3) + "/InventoryItem");
    ASSERT_TRUE(active(std::string(kMenu) + "Sell"));
    EXPECT_EQ(find(std::string(kMenu) + "Sell/Price")->getComponent<engine::Text>()->text,
              "<color=#A49E9E>Sell for: </color>1.00");
    // Read before the tap, so the check below measures the increase and does not depend on the
    // starting value.
    const int actions = engine::Preferences::instance().getInt("NormalActions", 0);
    tap(std::string(kMenu) + "Sell");
    ASSERT_TRUE(handover::SellPanelController::temp);
    EXPECT_EQ(handover::SellPanelController::temp->truetime, 900);
    EXPECT_TRUE(active("MainMenuCanvas/Panels/SellPanel/sellPanel"));
    const auto* inner = find("MainMenuCanvas/Panels/SellPanel/sellPanel/innerSellPanel")->getComponent<engine::Animator>();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->currentState(), "ShowAnimation") << "the panel's inner part slides in";
    EXPECT_EQ(engine::Preferences::instance().getInt("NormalActions", 0), actions + 1);
    // find also reaches inactive objects, so null means that the menu has been removed and not
    // just hidden.
    EXPECT_EQ(find("MainMenuCanvas/ItemMenu(Clone)"), nullptr) << "every action closes the menu";
    EXPECT_EQ(find("MainMenuCanvas/CloseButton"), nullptr);
}

TEST_F(MainMenuSceneTest, CreatePromoGoesThroughTheAdGate)
{
    auto ads = std::make_shared<FakeAds>();
    engine::AdService::setCurrent(ads);
    loadMenu();
    const std::string card = slot(0, 0) + "/InventoryItem";
    // Brings every round to the same start: the given ad types loaded, no item selected, the
    // picker closed and the inventory visible. Without this, pickerOpened() could still report the
    // opening of an earlier round.
    auto openGate = [&](int loaded) {
        ads->loaded = loaded;
        handover::CraftController::selecteItem.reset();
        // Back from a picker that an earlier round opened, as its closer does.
        find("MainMenuCanvas/Panels/CraftPanel/craft")->setActive(false);
        find("MainMenuCanvas/Layouts/InventoryLayout")->setActive(true);
        tap(card);
        tap(std::string(kMenu) + "CreatePromo");
    };
    // typeOfAction is not reset between rounds, so the selected item and the hidden inventory are
    // what tell a new opening from an old one.
    auto pickerOpened = [&] {
        return handover::CraftController::selecteItem.has_value() &&
               handover::CraftController::typeOfAction == TypeOfAction::PromocodeCreation &&
               !active("MainMenuCanvas/Layouts/InventoryLayout");
    };

    // No ad loaded: the error popup and nothing else.
    openGate(0);
    EXPECT_TRUE(active("MainMenuCanvas/ErrorPopup/Container")) << "the error popup of \"1\"";
    EXPECT_FALSE(active("MainMenuCanvas/ADVPanel"));
    EXPECT_TRUE(ads->shows.empty());
    step(40);

    // Only an interstitial: the picker opens as soon as it is asked to show.
    openGate(engine::AdService::Interstitial);
    ASSERT_TRUE(active("MainMenuCanvas/ADVPanel"));
    tap("MainMenuCanvas/ADVPanel/Inner/Yes");
    ASSERT_EQ(ads->shows.size(), 1u);
    EXPECT_EQ(ads->shows[0].style, 1);
    EXPECT_EQ(ads->shows[0].placement, "promocodeCreation");
    // No finish() has been called yet, so the picker cannot have waited for a result.
    EXPECT_TRUE(pickerOpened());
    EXPECT_FALSE(active("MainMenuCanvas/ADVPanel"));

    // A rewarded video: the picker waits for its completion.
    openGate(engine::AdService::RewardedVideo | engine::AdService::Interstitial);
    tap("MainMenuCanvas/ADVPanel/Inner/Yes");
    ASSERT_EQ(ads->shows.size(), 2u);
    EXPECT_EQ(ads->shows[1].style, 32);
    EXPECT_FALSE(pickerOpened());
    ads->finish(engine::AdService::Result::Completed);
    EXPECT_TRUE(pickerOpened());

    // Skipped: nothing opens.
    openGate(engine::AdService::RewardedVideo);
    tap("MainMenuCanvas/ADVPanel/Inner/Yes");
    ads->finish(engine::AdService::Result::Skipped);
    EXPECT_FALSE(pickerOpened());

    // "No" and the background close the gate without an ad.
    openGate(engine::AdService::RewardedVideo);
    tap("MainMenuCanvas/ADVPanel/Inner/No");
    EXPECT_FALSE(active("MainMenuCanvas/ADVPanel"));
    // The three are the interstitial, the completed video and the skipped video, so "No" has added
    // none.
    EXPECT_EQ(ads->shows.size(), 3u);

    // The slot is gone before the video ends: the result is dropped.
    openGate(engine::AdService::RewardedVideo);
    tap("MainMenuCanvas/ADVPanel/Inner/Yes");
    // finish() asks the stored owner callback first, so once the slot is destroyed the completed
    // result must not open the picker.
    engine::Engine::current().world().destroy(*find(slot(0, 0)));
    step();
    ads->finish(engine::AdService::Result::Completed);
    EXPECT_FALSE(pickerOpened());
}

TEST_F(MainMenuSceneTest, OpenHandsOverTheCaseAndTheRouletteConsumesOnlyIt)
{
    // The 12 lands in skin_index, which the last check reads back: opening the case must leave
    // this entry as it was.
    InventoryItem stack(false, true, false, std::string("brimhold 2"), 12, std::string("r"), std::string("fragment"),
                        std::string("rare"), 0, 50);
    InventoryItemsController::startUp().LoadInventory(); // the roulette draws from the game's catalog
    store().Set("fragmentrare", stack);
    // Set before the menu loads; the test counts on the case then being the first card, at slot(0,
    // 0).
    engine::Preferences::instance().setInt(MainMenuController::kGiftFlag, 1);
    store().Set("3origin_case", InventoryItem(false, true, false, std::string("origin"), 0, std::string(), std::string(),
                                              std::string(), 3, 60));
    loadMenu();
    handover::GridList::fragmentRarity = "rare"; // left over by an earlier preview
    tap(slot(0, 0) + "/InventoryItem");
    tap(std::string(kMenu) + "Open");
    // Open has to clear the leftover rarity as well as name the tapped entry in case_key. The
    // roulette scene later removes exactly that key from the store.
    EXPECT_EQ(handover::GridList::fragmentRarity, "");
    EXPECT_EQ(handover::CloneAndArrange::case_key, "3origin_case");
    EXPECT_TRUE(handover::MainMenuButtonsController::inventory);
    step();
    ASSERT_EQ(scene().name(), "Roulete");
    tap("Canvas/Roulette/Opener");
    EXPECT_FALSE(store().HasKey("3origin_case"));
    ASSERT_TRUE(store().HasKey("fragmentrare"));
    EXPECT_EQ(store().Get<InventoryItem>("fragmentrare")->skin_index, 12);
}

TEST_F(MainMenuSceneTest, TabBarOpensTheShopOnReturnAndIgnoresTapsWhileSwitching)
{
    std::vector<std::pair<std::string, std::string>> slides;
    // Stands in for the sliding menu and records only the names of the two panels. An empty handle
    // is recorded as an empty name.
    handover::MenuController::SwitchToMenu.fill([&](engine::ObjectHandle from, engine::ObjectHandle to, float seconds) {
        slides.emplace_back(from ? from->name() : "", to ? to->name() : "");
        EXPECT_FLOAT_EQ(seconds, 0.2f);
    });
    // The shop's preview raises only `shop`: with `inventory` raised too the
    // left menu's start clears both and the tab bar opens the inventory.
    handover::MainMenuButtonsController::shop = true;
    handover::MainMenuButtonsController::inventory = false;
    // ShopPanel lies inside InventoryLayout, so loadMenu serves here too: it only makes sure that
    // the layout is active, whichever of its panels is showing.
    loadMenu();
    const std::string tabs = "MainMenuCanvas/Layouts/InventoryLayout/";
    EXPECT_TRUE(active(tabs + "ShopPanel"));
    EXPECT_FALSE(active(tabs + "InventoryPanel"));
    EXPECT_FALSE(active(tabs + "InventoryDots"));
    EXPECT_TRUE(active(tabs + "TopTabs/Shop/Marker"));
    EXPECT_FALSE(active(tabs + "TopTabs/Inventory/Marker"));
    // The request is used up by the load, so a later visit to the menu does not open the shop
    // again.
    EXPECT_FALSE(handover::MainMenuButtonsController::shop);
    EXPECT_FALSE(handover::MainMenuButtonsController::inventory);

    // Raised by hand to imitate a running slide. The tap itself still reaches the button, as tap()
    // asserts, but no slide may be asked for. The list being empty also shows that opening the
    // shop during the load asked for none.
    handover::MenuController::isSwitching = true;
    tap(tabs + "TopTabs/Inventory");
    EXPECT_TRUE(slides.empty()) << "a tap while a slide runs does nothing";
    handover::MenuController::isSwitching = false;
    tap(tabs + "TopTabs/Inventory");
    ASSERT_EQ(slides.size(), 1u);
    EXPECT_EQ(slides[0], (std::pair<std::string, std::string>{"ShopPanel", "InventoryPanel"}));
    EXPECT_TRUE(active(tabs + "InventoryDots"));
    EXPECT_TRUE(active(tabs + "TopTabs/Inventory/Marker"));
}

TEST_F(MainMenuSceneTest, MarkAllSeenIsTappableOnlyWithAnUnseenItem)
{
    loadMenu();
    const std::string path = "MainMenuCanvas/Layouts/InventoryLayout/InventoryPanel/Tools/RemoveAllNew";
    // The pointer is kept across the tap, since the button is only hidden and its component stays
    // in place.
    auto* button = find(path)->getComponent<engine::Button>();
    EXPECT_TRUE(button->interactable);
    tap(path);
    EXPECT_FALSE(active(path)) << "the button hides after use";
    step();
    EXPECT_EQ(unseenCount(), 0);
    EXPECT_FALSE(active(slot(0, 0) + "/NewIcon"));
    // interactable is read straight after the activation with no step between, so it must be up to
    // date by then.
    find(path)->setActive(true);
    EXPECT_FALSE(button->interactable) << "everything is seen";
}

// Stand-ins for the other screens' prefabs, in a content root searched
// after the game's: each root carries a component of the real type's name
// (a stand-in type while the real one is not registered) whose references
// only the scene's overrides can fill.
class StandInPanel : public engine::Component {
public:
    // Held in a base class so that every StandIn<N> shares one set of references.
    engine::ObjectHandle inventoryPanel, reviewPanel, promocodeCreationPanel, craftPanel, stickerApplyPanel, registerpanel;
};
// N is not used inside the class. It only makes each instantiation a separate C++ type, so that
// each of the four registered names can have its own.
template <int N>
class StandIn : public StandInPanel {
public:
    static void describe(engine::ComponentType::Builder<StandIn>& type)
    {
        using Field = engine::ObjectHandle StandIn::*;
        type.field("inventoryPanel", static_cast<Field>(&StandInPanel::inventoryPanel))
            .field("reviewPanel", static_cast<Field>(&StandInPanel::reviewPanel))
            .field("promocodeCreationPanel", static_cast<Field>(&StandInPanel::promocodeCreationPanel))
            .field("craftPanel", static_cast<Field>(&StandInPanel::craftPanel))
            .field("stickerApplyPanel", static_cast<Field>(&StandInPanel::stickerApplyPanel))
            .field("registerpanel", static_cast<Field>(&StandInPanel::registerpanel));
    }
};

TEST_F(MainMenuSceneTest, OverridesWireTheOtherScreensPrefabsTogether)
{
    auto& registry = engine::ComponentRegistry::instance();
    // Fills only the names that are still free. Where the fixture has registered the real type,
    // that type is kept and its fields are the ones compared below.
    if (!registry.find("CraftController"))
        registry.add<StandIn<0>>("CraftController");
    if (!registry.find("PromocodeCreationController"))
        registry.add<StandIn<1>>("PromocodeCreationController");
    if (!registry.find("MainMenuIcon"))
        registry.add<StandIn<2>>("MainMenuIcon");
    if (!registry.find("Register"))
        registry.add<StandIn<3>>("Register");
    const std::filesystem::path root = dataDir_ / "stand-ins";
    std::filesystem::create_directories(root / "prefabs" / "menu");
    for (const auto& [file, type] : {std::pair{"craft", "CraftController"}, {"promo_create", "PromocodeCreationController"},
                                     {"profileBadge", "MainMenuIcon"}, {"registration", "Register"}})
        std::ofstream(root / "prefabs" / "menu" / (std::string(file) + ".json"))
            << R"({"objects": [{"name": "StandIn", "components": [{"type": ")" << type << R"("}]}]})";
    engine::Application::Config config = engine::Application::defaultConfig();
    const engine::Application::Config saved = config;
    config.contentPath = CASEROLL_CONTENT_DIR;
    config.persistentDataPath = engine::Application::persistentDataPath();
    config.generatedContentPath = root;
    engine::Application::configure(config);
    engine::SceneManager::loadScene("SampleScene");
    step(2);
    engine::Application::configure(saved);

    // Builds the form in which a dump writes an object reference, {"object": id}, so the two can
    // be compared directly. A path that leads nowhere gives null.
    auto idOf = [&](const std::string& path) {
        engine::GameObject* object = find(path);
        return object ? nlohmann::json{{"object", object->instanceId()}} : nlohmann::json();
    };
    // Returns the dumped fields of the first component of the given type. The result is null when
    // the object, the component or its fields are absent, which is why craft is asserted before
    // its fields are read.
    auto fieldsOf = [&](const std::string& path, const std::string& type) {
        engine::GameObject* object = find(path);
        if (!object)
            return nlohmann::json();
        nlohmann::json dumped = engine::Engine::current().world().dump(*object);
        for (const auto& component : dumped["components"])
            if (component.value("type", "") == type && component.contains("fields"))
                return component["fields"];
        return nlohmann::json();
    };
    const std::string panels = "MainMenuCanvas/Panels/";
    const nlohmann::json craft = fieldsOf(panels + "CraftPanel/craft", "CraftController");
    ASSERT_FALSE(craft.is_null()) << "the stand-in craft panel is placed";
    // Instance ids are compared, so each reference must point at the very object placed in this
    // scene and not merely at one of the same name.
    EXPECT_EQ(craft["inventoryPanel"], idOf("MainMenuCanvas/Layouts/InventoryLayout"));
    EXPECT_EQ(craft["reviewPanel"], idOf("MainMenuCanvas/ReviewPanel"));
    EXPECT_EQ(craft["promocodeCreationPanel"], idOf(panels + "PromoCreatePanel/promo_create"));
    const nlohmann::json promo = fieldsOf(panels + "PromoCreatePanel/promo_create", "PromocodeCreationController");
    EXPECT_EQ(promo["craftPanel"], idOf(panels + "CraftPanel/craft"));
    EXPECT_EQ(promo["inventoryPanel"], idOf("MainMenuCanvas/Layouts/InventoryLayout"));
    EXPECT_EQ(fieldsOf("MainMenuCanvas/Layouts/ProfileLayout/ProfileBadge/profileBadge", "MainMenuIcon")["registerpanel"],
              idOf(panels + "RegistrationPanel/registration"));
    EXPECT_EQ(grid().CraftPanel.get(), find(panels + "CraftPanel/craft")) << "the grid's own reference resolves too";
}

} // namespace
