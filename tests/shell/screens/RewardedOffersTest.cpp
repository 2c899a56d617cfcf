/*
 * Tests the offers that pay for a watched ad: gold or coins through RewardADV and a random item
 * through GetSomethingSweet. A tap opens the confirmation if an ad is loaded and otherwise starts
 * a wait; yes shows the ad, and only its completed result pays. The fake ad service decides what
 * is loaded and keeps a list of shows, which finish answers by index. Payments are read back from
 * the preferences, prizes from an inventory held in memory and from the static fields handed to
 * the banner and the menu.
 */
#include "ShellTest.h"

#include "engine/core/GameObject.h"
#include "engine/services/AdService.h"
#include "engine/services/Clock.h"
#include "engine/services/FakeAdService.h"
#include "engine/services/RandomSource.h"
#include "engine/ui/Button.h"
#include "handover/ErrorCheck.h"
#include "handover/MainMenuController.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "handover/TopSliderController.h"
#include "items/SaveKeys.h"
#include "shell/screens/GetSomethingSweet.h"
#include "shell/screens/RewardADV.h"
#include "store/MemoryFileSystem.h"
#include "store/SaveFile.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AdService;
using Orlindel::Tallybook::SaveFile;

class RewardedOffersTest : public ShellTest {
protected:
    // The ad service and the inventory are reached through static members, so both are in place
    // before a test creates an offer.
    void SetUp() override
    {
        ShellTest::SetUp();
        ads_ = std::make_shared<engine::FakeAdService>();
        AdService::setCurrent(ads_);
        freshInventory();
        handover::TopSliderController::item.reset();
        handover::TopSliderController::isbuyed = false;
        handover::MainMenuController::shouldUpdate = false;
    }
    void TearDown() override
    {
        AdService::setCurrent(nullptr);
        handover::MainMenuRecyclerGrid::database.reset();
        handover::TopSliderController::item.reset();
        handover::TopSliderController::isbuyed = false;
        handover::MainMenuController::shouldUpdate = false;
        ShellTest::TearDown();
    }

    // An empty inventory in memory.
    static void freshInventory()
    {
        // The directory is made before the save file that lives in it. Each call replaces the
        // whole database, so references to the earlier one end here.
        auto files = std::make_shared<Treewright::MemoryFileSystem>();
        files->addDirectory("/data");
        handover::MainMenuRecyclerGrid::database = std::make_unique<SaveFile>("inventory", "/data", files);
    }
    // The confirmation with its yes and no, and the loading panel, both
    // inactive, under `parent`; the offer's fields point at them.
    void wire(RewardedOffer& offer, engine::GameObject* parent, const std::string& prefix)
    {
        // The buttons are added while the panel is still active, and the panel is hidden
        // afterwards, as a closed confirmation would be.
        auto* panel = element(prefix + "Panel", parent);
        offer.panel = panel->handle();
        offer.innerpanel = element("Inner", panel)->handle();
        offer.yes = element("Yes", panel)->addComponent<engine::Button>();
        offer.no = element("No", panel)->addComponent<engine::Button>();
        panel->setActive(false);
        auto* loading = element(prefix + "Loading", parent);
        loading->setActive(false);
        offer.panelWithADLoadingStatus = loading->handle();
    }
    // A gold or coin offer inside its bonus panel (active).
    RewardADV* makeReward(const std::string& type, int amount, const std::string& name = "Gold")
    {
        // The offer, its confirmation, its loading panel and the hider all sit under the bonus
        // panel. Hiding that panel therefore hides the offer too, which the test of an interrupted
        // wait relies on.
        auto* bonus = element(name + "Bonus");
        auto* object = element(name, bonus);
        object->addComponent<engine::Button>();
        auto* offer = object->addComponent<RewardADV>();
        offer->type = type;
        offer->shouldgive = amount;
        offer->bonusPanel = bonus->handle();
        auto* hider = element("Hider", bonus);
        hider->addComponent<engine::Button>();
        offer->hider = hider->handle();
        wire(*offer, bonus, name);
        // The offer starts in this frame, after its fields have been filled; the tests can tap it
        // as soon as this returns.
        step();
        return offer;
    }
    GetSomethingSweet* makeLucky(int itemnumber, int percents)
    {
        auto* object = element("Lucky");
        object->addComponent<engine::Button>();
        auto* offer = object->addComponent<GetSomethingSweet>();
        offer->itemnumber = itemnumber;
        offer->percents = percents;
        // With no parent given, the panels stand outside the offer's own object, unlike those of a
        // gold or coin offer.
        wire(*offer, nullptr, "Lucky");
        step();
        return offer;
    }
    static void tap(engine::Component& offer) { offer.gameObject().getComponent<engine::Button>()->click(); }
    // Clicks through the handle, so it also reaches the button of a closed confirmation. The test
    // of a second yes depends on that.
    static void yes(RewardedOffer& offer) { offer.yes.get()->click(); }
    static bool shown(const engine::ObjectHandle& object) { return object.get()->activeSelf(); }
    // The ad's result arrives with the next frame.
    void finish(size_t show, AdService::Result result)
    {
        // show is the index in ads_->shows, counted from 0 in the order the ads were shown.
        ads_->finish(show, result);
        step();
    }
    // The day's total has its own key, made of the currency and the day's text, beside the running
    // balance under the plain name.
    static float goldToday() { return engine::Preferences::instance().getFloat("gold" + engine::Clock::dayText(), 0); }
    static float balance(const std::string& key) { return engine::Preferences::instance().getFloat(key, 0); }
    static std::vector<std::string> storedKeys()
    {
        // A failed listing of the keys comes out as an empty list.
        return handover::MainMenuRecyclerGrid::database->GetKeys().value_or(std::vector<std::string>{});
    }

    std::shared_ptr<engine::FakeAdService> ads_;
};

TEST_F(RewardedOffersTest, AWatchedVideoPaysItsOfferOnceAndMovesTheDayTotal)
{
    ads_->loaded = AdService::RewardedVideo;
    RewardADV* gold = makeReward("gold", 500);
    // Any value other than 0 would do: the payment is expected to set the counter back.
    engine::Preferences::instance().setInt("ActionsMaded", 7);
    tap(*gold);
    ASSERT_TRUE(shown(gold->panel));
    yes(*gold);
    EXPECT_FALSE(shown(gold->panel)) << "yes closes the confirmation";
    yes(*gold);
    ASSERT_EQ(ads_->shows.size(), 1u) << "a second yes on the closed confirmation shows nothing";
    EXPECT_EQ(ads_->shows[0].style, AdService::RewardedVideoStyle);
    EXPECT_EQ(ads_->shows[0].placement, "bonusGold");
    EXPECT_EQ(balance("gold"), 0) << "nothing is paid before the video reports";

    finish(0, AdService::Result::Completed);
    EXPECT_EQ(balance("gold"), 500);
    EXPECT_EQ(goldToday(), 500);
    EXPECT_EQ(pref("ActionsMaded"), 0);
    EXPECT_FALSE(shown(gold->bonusPanel)) << "paying closes the bonus panel";
    // The same show reports a second time. The payment was used up by the first report, so the
    // balance stays at 500.
    finish(0, AdService::Result::Completed);
    EXPECT_EQ(balance("gold"), 500) << "one show pays once";
}

TEST_F(RewardedOffersTest, OnlyTheOfferWhoseVideoCompletedIsPaid)
{
    ads_->loaded = AdService::RewardedVideo;
    RewardADV* gold = makeReward("gold", 500);
    RewardADV* coins = makeReward("coins", 20, "Coins");
    tap(*gold);
    yes(*gold);
    // A skipped video leaves the gold unpaid, and the coin video that completes next must not pay
    // it on the gold offer's behalf.
    finish(0, AdService::Result::Skipped);
    tap(*coins);
    yes(*coins);
    EXPECT_EQ(ads_->shows[1].placement, "bonusSilver");
    finish(1, AdService::Result::Completed);
    EXPECT_EQ(balance("gold"), 0);
    EXPECT_EQ(balance("coins"), 20);
    EXPECT_EQ(engine::Preferences::instance().getFloat("coins" + engine::Clock::dayText(), 0), 20);

    // Two confirmed shows of one offer, numbers 2 and 3. The second yes takes over the payment, so
    // completing show 2 gives nothing, and show 3 fails, which leaves the balance at 0.
    tap(*gold);
    yes(*gold);
    tap(*gold);
    yes(*gold);
    finish(2, AdService::Result::Completed);
    EXPECT_EQ(balance("gold"), 0) << "a later yes of the same offer replaces the earlier show's payment";
    finish(3, AdService::Result::Failed);
    EXPECT_EQ(balance("gold"), 0);
}

TEST_F(RewardedOffersTest, TheInterstitialFallbackPaysOnlyWhenItCompletes)
{
    // Only an interstitial is loaded, so yes falls back to that style. It is held to the same
    // rule: nothing on showing or failing, 500 on completion.
    ads_->loaded = AdService::Interstitial;
    RewardADV* gold = makeReward("gold", 500);
    tap(*gold);
    yes(*gold);
    ASSERT_EQ(ads_->shows.size(), 1u);
    EXPECT_EQ(ads_->shows[0].style, AdService::InterstitialStyle);
    EXPECT_EQ(balance("gold"), 0);
    finish(0, AdService::Result::Failed);
    EXPECT_EQ(balance("gold"), 0);
    tap(*gold);
    yes(*gold);
    finish(1, AdService::Result::Completed);
    EXPECT_EQ(balance("gold"), 500);
    EXPECT_EQ(goldToday(), 500);

    ads_->loaded = 0;
    // The payment above closed the bonus panel and the offer with it, so it is opened again before
    // the next tap.
    gold->bonusPanel.get()->setActive(true);
    tap(*gold);
    EXPECT_FALSE(shown(gold->panel)) << "nothing loaded: the wait begins instead";
    EXPECT_TRUE(gold->isWaiting());
}

TEST_F(RewardedOffersTest, TheWaitOpensTheConfirmationOnceAVideoLoadsOrEndsInTheToast)
{
    RewardADV* gold = makeReward("gold", 500);
    // The second tap falls within the wait begun by the first. If it started a wait of its own,
    // that could show up as a second ad further down.
    tap(*gold);
    tap(*gold);
    EXPECT_TRUE(shown(gold->panelWithADLoadingStatus));
    step(25);
    // The ad loads in the middle of the wait, and ten frames are enough for the offer to notice it
    // and swap the loading panel for the confirmation.
    ads_->loaded = AdService::RewardedVideo;
    step(10);
    EXPECT_TRUE(shown(gold->panel));
    EXPECT_FALSE(shown(gold->panelWithADLoadingStatus));
    EXPECT_TRUE(handover::ErrorCheck::errorText.empty());
    gold->yes.get()->click();
    EXPECT_EQ(ads_->shows.size(), 1u) << "two taps during the wait started one routine";

    ads_->loaded = 0;
    GetSomethingSweet* lucky = makeLucky(1, 0);
    tap(*lucky);
    // The limit is narrowed to a few frames: after 449 the wait still runs without a message, and
    // after 451 it has ended with one.
    step(449);
    EXPECT_TRUE(handover::ErrorCheck::errorText.empty());
    EXPECT_TRUE(shown(lucky->panelWithADLoadingStatus));
    step(2);
    EXPECT_EQ(handover::ErrorCheck::errorText, "1");
    EXPECT_FALSE(shown(lucky->panelWithADLoadingStatus)) << "the lucky prize closes its loading panel itself";

    // Cleared so that the same text below can only come from the second wait.
    handover::ErrorCheck::errorText.clear();
    tap(*lucky);
    step();
    lucky->panelWithADLoadingStatus.get()->setActive(false);
    // Eleven frames are far fewer than the full wait, so the message has to come from the closed
    // loading panel and not from the limit.
    step(11);
    EXPECT_EQ(handover::ErrorCheck::errorText, "1") << "closing the loading panel ends the wait";
}

TEST_F(RewardedOffersTest, AnOfferHiddenDuringTheWaitClosesItsLoadingPanel)
{
    RewardADV* gold = makeReward("gold", 500);
    tap(*gold);
    step(5);
    // The offer lies inside this panel and goes inactive with it. That stops the wait at once,
    // with no step needed, and closes the loading panel.
    gold->bonusPanel.get()->setActive(false);
    EXPECT_FALSE(shown(gold->panelWithADLoadingStatus));
    EXPECT_FALSE(gold->isWaiting());
    // 500 frames is longer than the wait measured for the lucky prize, so a wait still running in
    // the background would have raised its message by now.
    step(500);
    EXPECT_TRUE(handover::ErrorCheck::errorText.empty()) << "the stopped wait raises no toast";

    gold->bonusPanel.get()->setActive(true);
    tap(*gold);
    EXPECT_TRUE(gold->isWaiting()) << "a new wait can start";
}

TEST_F(RewardedOffersTest, TheHiderClosesTheBonusPanelAfterItsAnimation)
{
    RewardADV* gold = makeReward("gold", 500);
    // The panel is still open straight after the click and gone within three frames, so the
    // closing is delayed and not immediate.
    gold->hider.get()->getComponent<engine::Button>()->click();
    EXPECT_TRUE(shown(gold->bonusPanel));
    step(3);
    EXPECT_FALSE(shown(gold->bonusPanel));
}

// A row holds the offer's two settings followed by what they should yield: the ad's placement, the
// end of the storage key and the fields of the stored item.
struct PrizeCase {
    int itemnumber;
    int percents;
    const char* placement;
    const char* keySuffix; // "" : nothing is given
    bool gun, box, stickerPack;
    const char* collection;
    const char* rarity;
    int pattern;
};

TEST_F(RewardedOffersTest, ThePrizeTable)
{
    // Each itemnumber appears with percents 0 and 100 to reach both of its prizes. Number 5 stands
    // for a value outside the prizes: its ad is shown with an empty placement and nothing is
    // given.
    const PrizeCase cases[] = {
        {1, 0, "fourthLuckAction", "chameleon_case", false, true, false, "chameleon", "", 0},
        {1, 100, "fourthLuckAction", "gift_case", false, true, false, "gift", "", 0},
        {2, 0, "firstLuckAction", "mac10", true, false, false, "legends", "l", 1},
        {2, 100, "firstLuckAction", "sting", true, false, false, "nameless", "a", -1},
        {3, 0, "thirdLuckAction", "shine_case", false, false, true, "shine", "", 0},
        {3, 100, "thirdLuckAction", "hw 2019_case", false, false, true, "hw 2019", "", 0},
        {4, 0, "secondLuckAction", "p350", true, false, false, "furious", "a", 1},
        {4, 100, "secondLuckAction", "flash", true, false, false, "nameless", "a", -1},
        {5, 0, "", "", false, false, false, "", "", 0},
        {5, 100, "", "", false, false, false, "", "", 0},
    };
    ads_->loaded = AdService::RewardedVideo;
    for (const PrizeCase& c : cases) {
        SCOPED_TRACE("itemnumber " + std::to_string(c.itemnumber) + ", percents " + std::to_string(c.percents));
        // Everything a row checks is emptied first. Otherwise an earlier row's item would add to
        // the key count, and shows[0] would be an earlier ad.
        freshInventory();
        handover::TopSliderController::item.reset();
        handover::MainMenuController::shouldUpdate = false;
        ads_->shows.clear();
        GetSomethingSweet* lucky = makeLucky(c.itemnumber, c.percents);
        tap(*lucky);
        yes(*lucky);
        ASSERT_EQ(ads_->shows.size(), 1u);
        EXPECT_EQ(ads_->shows[0].placement, c.placement);
        finish(0, AdService::Result::Completed);

        const std::vector<std::string> keys = storedKeys();
        // An empty suffix marks a row without a prize: the ad completed, yet neither the inventory
        // nor the banner may receive anything.
        if (std::string(c.keySuffix).empty()) {
            EXPECT_TRUE(keys.empty());
            EXPECT_FALSE(handover::TopSliderController::item.has_value());
            // The offer is removed on this path as well as at the end of the loop, so that it does
            // not remain beside the one the next row creates.
            engine::Object::destroy(&lucky->gameObject());
            continue;
        }
        ASSERT_EQ(keys.size(), 1u);
        auto item = handover::MainMenuRecyclerGrid::database->Get<InventoryItem>(keys[0]);
        ASSERT_TRUE(item.has_value());
        // The key joins the item's time with the suffix, so a chameleon case with time 42 is
        // stored as "42chameleon_case".
        EXPECT_EQ(keys[0], std::to_string(item->time) + c.keySuffix);
        EXPECT_EQ(item->isitgun, c.gun);
        EXPECT_EQ(item->isitbox, c.box);
        EXPECT_EQ(item->isitsitckerpack, c.stickerPack);
        EXPECT_FALSE(item->isitcase);
        EXPECT_EQ(item->collection, c.collection);
        EXPECT_EQ(InventoryItem::text(item->skinrarity), c.rarity);
        EXPECT_EQ(item->skin_index, c.pattern);
        EXPECT_GT(item->truetime, 0);
        ASSERT_TRUE(handover::TopSliderController::item.has_value());
        // The banner has to be handed the very item that was stored, and the time, which begins
        // its key, identifies it.
        EXPECT_EQ(handover::TopSliderController::item->time, item->time);
        EXPECT_TRUE(handover::TopSliderController::isbuyed);
        EXPECT_TRUE(handover::MainMenuController::shouldUpdate);
        engine::Object::destroy(&lucky->gameObject());
    }
}

TEST_F(RewardedOffersTest, ALuckyPrizeNeverReplacesAStoredItem)
{
    SaveFile& database = *handover::MainMenuRecyclerGrid::database;
    // Time 42 gives this item the key the prize will try first, and a truetime of 1 makes it
    // recognisable afterwards.
    InventoryItem stored(false, false, true, std::string("chameleon"), 0, std::string(), std::string(), std::string(), 42, 1);
    database.Set(SaveKeys::forItem(stored), stored);
    // The first draw, 100 against percents 100, selects the chameleon case, the prize the table
    // lists for percents 0. The prize must be of the same kind as the stored item, since keys with
    // different suffixes would not collide even with equal times.
    engine::RandomSource::system().script({100, 42, 43}); // outcome A, then id 42 (taken), then 43
    ads_->loaded = AdService::RewardedVideo;
    GetSomethingSweet* lucky = makeLucky(1, 100);
    tap(*lucky);
    yes(*lucky);
    finish(0, AdService::Result::Completed);
    // Both keys are present, so the prize moved on to time 43 and was neither dropped nor written
    // over the item at 42.
    EXPECT_EQ(storedKeys(), (std::vector<std::string>{"42chameleon_case", "43chameleon_case"}));
    EXPECT_EQ(database.Get<InventoryItem>("42chameleon_case")->truetime, 1) << "the stored item is kept";
}

} // namespace
