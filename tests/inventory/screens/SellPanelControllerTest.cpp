/*
 * Checks the prices the sell panel shows and what its buttons do, both when it sells an owned item
 * and when isitbuypanel turns it into a buy panel. A test places an item in the static temp slot,
 * activates the panel and steps a frame; the buttons then act on that item. Results are read from
 * the "gold" preference, the database, the "NormalActions" count and goldDay_, which the fixture
 * feeds through the gold tracker's slots. Those slots and the static items outlive a test, so
 * TearDown empties them.
 */
#include "support/ScreensTest.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "handover/GoldTracker.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "handover/Review.h"
#include "handover/TopSliderController.h"
#include "inventory/screens/InventoryScreens.h"
#include "inventory/screens/SellPanelController.h"
#include "items/SaveKeys.h"
#include "items/ui/ShowCasePanel.h"
#include "items/ui/SystemSounds.h"
#include "store/MemoryFileSystem.h"
#include "store/SaveFile.h"

using Orlindel::Tallybook::SaveFile;

// The sell panel and the buy panel built as the menu holds them, over an
// inventory in memory; the day's gold total is recorded through its slot.
class SellPanelControllerTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        InventoryScreens::registerComponents(engine::ComponentRegistry::instance());
        files_->addDirectory("/data");
        handover::MainMenuRecyclerGrid::database = std::make_unique<SaveFile>("inventory", "/data", files_);
        engine::Preferences::instance().close();
        // Both slots capture this fixture, so TearDown must clear them before it is destroyed; a
        // later call would otherwise reach a dead object. Together they keep a net figure: a sale
        // for 0.8 gives +0.8, a purchase for 3 gives -3.
        handover::GoldTracker::SaveDailyRichedGold.fill([this](float amount) { goldDay_ += amount; });
        handover::GoldTracker::TakeAwayDailyRichedGold.fill([this](float amount) { goldDay_ -= amount; });
        handover::SellPanelController::temp.reset();

        engine::GameObject* sounds = engine::GameObject::create("Sounds");
        sounds->addComponent<engine::AudioSource>();
        sounds->addComponent<SystemSounds>();
        root_ = element("Root");
        panel_ = element("sellPanel", root_);
        controller_ = panel_->addComponent<SellPanelController>();
        controller_->arrow = element("arrow", panel_)->addComponent<engine::Button>();
        controller_->back = element("back", panel_)->addComponent<engine::Button>();
        controller_->sold = element("sold", panel_)->addComponent<engine::Button>();
        controller_->inspect = element("inspect", panel_)->addComponent<engine::Button>();
        controller_->normalPrice = element("normalPrice", panel_)->addComponent<engine::Text>();
        controller_->percentedPrice = element("percentedPrice", panel_)->addComponent<engine::Text>();
        bonus_ = element("bonusPanel", root_);
        // Starts hidden, so that finding it active later proves a purchase was refused for lack of
        // gold.
        bonus_->setActive(false);
        controller_->bonusPanel = bonus_;
        // Hidden again before the step, so that the opening under test is the one made by open().
        panel_->setActive(false);
        step();
    }
    void TearDown() override
    {
        handover::GoldTracker::SaveDailyRichedGold.clear();
        handover::GoldTracker::TakeAwayDailyRichedGold.clear();
        handover::SellPanelController::temp.reset();
        handover::TopSliderController::item.reset();
        handover::Review::weaponItem.reset();
        handover::MainMenuRecyclerGrid::database.reset();
        engine::Preferences::instance().close();
        ScreensTest::TearDown();
    }
    static SaveFile& database() { return *handover::MainMenuRecyclerGrid::database; }
    static float gold() { return engine::Preferences::instance().getFloat("gold", 0.0f); }
    // The item must be in temp before the panel is activated, because the panel takes it over
    // while opening. Changing temp afterwards does not affect the opening in progress.
    void open(const InventoryItem& item)
    {
        handover::SellPanelController::temp = item;
        panel_->setActive(true);
        step();
    }

    std::shared_ptr<Treewright::MemoryFileSystem> files_ = std::make_shared<Treewright::MemoryFileSystem>();
    engine::GameObject* root_ = nullptr;
    engine::GameObject* panel_ = nullptr;
    engine::GameObject* bonus_ = nullptr;
    SellPanelController* controller_ = nullptr;
    // Net gold reported to the day's total, negative when more was spent than earned.
    float goldDay_ = 0.0f;
};

namespace {

// Builds a weapon of the origin collection with skin index 2. The time is passed for both trailing
// numbers and, joined with the gun name, makes the database key: time 12 and "akr" give "12akr".
InventoryItem owned(int64_t time, const std::string& gun, const std::string& skin, bool st = false)
{
    return InventoryItem(true, false, false, std::string("origin"), 2, std::string("r"), gun, skin, time, time, st);
}

} // namespace

TEST_F(SellPanelControllerTest, TheShownPricesAreTheValueAndItsShareInTheInvariantForm)
{
    InventoryItem item = owned(3, "akr", "Worm", true);
    item.sticker2 = "9lives";
    open(item);
    // 1 × 10 for StatTrack, plus half the 0.3 sticker.
    EXPECT_FLOAT_EQ(controller_->price, 10.15f);
    EXPECT_EQ(controller_->normalPrice.get()->text, "10.15");
    // The share is 80 percent: 10.15 x 0.8 = 8.12, written with a point and two decimals.
    EXPECT_EQ(controller_->percentedPrice.get()->text, "8.12");
    EXPECT_TRUE(controller_->inspect.get()->gameObject().activeSelf());
}

// Guards against handlers piling up. The panel is opened twice, with its parent switched off and
// on in between, yet one press must pay 1 x 0.8 = 0.8; a handler bound twice could pay 1.6.
TEST_F(SellPanelControllerTest, OnePressSellsTheShownItemOnceHoweverOftenThePanelOpened)
{
    InventoryItem item = owned(12, "akr", "Worm");
    database().Set(SaveKeys::forItem(item), item);
    open(item);
    panel_->setActive(false);
    // Toggling the parent while the panel itself is inactive must not bind the buttons either.
    root_->setActive(false);
    root_->setActive(true);
    panel_->setActive(true);
    step();
    // A later opener's item does not change what this opening sells.
    handover::SellPanelController::temp = owned(99, "m4", "lizard");

    controller_->sold.get()->click();
    // The key belongs to the item shown at opening. Had the press read temp again, it would have
    // gone for the m4 with time 99.
    EXPECT_FALSE(database().HasKey("12akr"));
    EXPECT_FLOAT_EQ(gold(), 0.8f);
    EXPECT_FLOAT_EQ(goldDay_, 0.8f);
    EXPECT_FALSE(panel_->activeSelf());
    EXPECT_EQ(engine::Preferences::instance().getInt("NormalActions"), 1);

    controller_->sold.get()->click();
    EXPECT_FLOAT_EQ(gold(), 0.8f) << "the sold button is unbound once the panel closed";
}

// Hiding the panel from outside is not a user action: three such closings add nothing to
// "NormalActions", and the single press of back adds 1.
TEST_F(SellPanelControllerTest, OneCloseCountsOneActionAfterManyOpenings)
{
    for (int i = 0; i < 3; ++i) {
        open(owned(1, "akr", "Worm"));
        panel_->setActive(false);
        step();
    }
    open(owned(1, "akr", "Worm"));
    // Counted after the last opening, so that only the sound of the back button can make the
    // difference of one.
    const size_t clicks = audio_->played().size();
    controller_->back.get()->click();
    EXPECT_EQ(engine::Preferences::instance().getInt("NormalActions"), 1);
    EXPECT_EQ(audio_->played().size(), clicks + 1);
}

TEST_F(SellPanelControllerTest, TheBuyPanelBuysAtTheFullPriceOrShowsTheShortBalance)
{
    // Set before open(), since the price labels are filled during opening and depend on the mode.
    controller_->isitbuypanel = true;
    engine::Preferences::instance().setFloat("gold", 3.0f);
    open(owned(0, "m4", "lizard"));
    EXPECT_EQ(controller_->percentedPrice.get()->text, "") << "the buy panel shows one price";

    // The price is 3 and the balance is 3, which is the boundary case: equality is enough to buy.
    controller_->sold.get()->click();
    EXPECT_FLOAT_EQ(gold(), 0.0f) << "gold equal to the price buys and leaves 0";
    EXPECT_FLOAT_EQ(goldDay_, -3.0f);
    ASSERT_EQ(database().GetKeys()->size(), 1u);
    EXPECT_TRUE(panel_->activeSelf()) << "the panel stays open for another copy";

    // Now the balance is 0 against a price of 3, so the press opens the bonus panel and the
    // database stays at one key.
    controller_->sold.get()->click();
    EXPECT_TRUE(bonus_->activeSelf());
    EXPECT_EQ(database().GetKeys()->size(), 1u);
}

// A fragment is not bought directly. The press passes its rarity and price on to the ShowCasePanel
// on the same object, so gold stays at 5 and the database stays empty.
TEST_F(SellPanelControllerTest, AFragmentOnTheBuyPanelOpensTheFragmentOfferAtItsPrice)
{
    loadCatalog(R"([{"Key":"fragment","SkinName":"rare","Price":"0.25","Collection":"brimhold 2","Rarity":"r"}])");
    controller_->isitbuypanel = true;
    auto* fragments = panel_->addComponent<ShowCasePanel>();
    engine::GameObject* casepanel = element("casepanel", root_);
    casepanel->setActive(false);
    fragments->casepanel = casepanel;
    fragments->casecollectrion = "brimhold 2";
    engine::Preferences::instance().setFloat("gold", 5.0f);
    // The gun name "fragment", the skin "rare" and the collection match the catalog entry above,
    // which is where the price of 0.25 comes from.
    InventoryItem skin(false, true, false, std::string("brimhold 2"), -1, std::string("r"), std::string("fragment"),
                       std::string("rare"), 0, 0);
    open(skin);
    EXPECT_FALSE(controller_->inspect.get()->gameObject().activeSelf()) << "no inspection of a fragment";

    controller_->sold.get()->click();
    EXPECT_TRUE(casepanel->activeSelf());
    EXPECT_EQ(fragments->fragmentRarity, "rare");
    EXPECT_FLOAT_EQ(fragments->caseprice, 0.25f);
    EXPECT_FLOAT_EQ(gold(), 5.0f);
    EXPECT_TRUE(database().GetKeys()->empty());
}

TEST_F(SellPanelControllerTest, ClosingTheBuyPanelRestoresTheMarketBarAndList)
{
    controller_->isitbuypanel = true;
    engine::GameObject* bar = element("topPanel", root_);
    engine::GameObject* list = element("marketLayout", root_);
    auto* group = list->addComponent<engine::CanvasGroup>();
    controller_->topPanel = bar;
    controller_->marketLayout = list;
    open(owned(0, "m4", "lizard"));
    // The bar and the list are hidden only after opening, so their return can come only from
    // pressing the arrow.
    bar->setActive(false);
    group->alpha = 0.0f;
    controller_->arrow.get()->click();
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(SellPanelControllerTest, InspectHandsTheShownSkinToTheInspection)
{
    open(owned(4, "akr", "Worm", true));
    controller_->inspect.get()->click();
    // Stops the test here if nothing was handed over, because the lines below dereference the
    // item.
    ASSERT_TRUE(handover::Review::weaponItem);
    EXPECT_EQ(handover::Review::weaponItem->gunkey, "akr");
    EXPECT_EQ(handover::Review::weaponItem->skinkey, "Worm");
    EXPECT_EQ(handover::Review::weaponItem->runame, "Worm");
    // The 2 is the skin index that owned() gives its weapons.
    EXPECT_EQ(handover::Review::weaponItem->skinIndex, 2);
    EXPECT_TRUE(handover::Review::weaponItem->st);
    EXPECT_TRUE(handover::Review::openedFromInspectButton);
    // TearDown clears weaponItem but not this flag, so the test puts it back for those that
    // follow.
    handover::Review::openedFromInspectButton = false;
}
