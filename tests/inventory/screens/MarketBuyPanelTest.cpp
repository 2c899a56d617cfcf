/*
 * Drives the market's buy panel from opening to purchase over an in-memory inventory. The fixture
 * wires the panel by hand; open() then places the wanted item in a static hand-over field and
 * activates the panel, and after one step the container holds the offer cards and the header its
 * texts. Tests click a card or run down its timer, then compare gold, save file, hand-over fields
 * and card title, since a purchase must change them together or not at all. TearDown resets the
 * static state that a purchase or the generator writes.
 */
#include "inventory/screens/MarketScreensTest.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/services/Preferences.h"
#include "engine/services/RandomSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "handover/GoldTracker.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "handover/SellPanelController.h"
#include "handover/TopSliderController.h"
#include "inventory/screens/BuyItemController.h"
#include "inventory/screens/InventoryScreens.h"
#include "inventory/screens/MarketItemController.h"
#include "inventory/screens/MarketSkinsgenerator.h"
#include "inventory/screens/SellPanelController.h"
#include "items/PatternController.h"
#include "items/SaveKeys.h"
#include "items/SmallSkinsController.h"
#include "items/ui/ErrorCheck.h"
#include "items/ui/ShowCasePanel.h"
#include "store/MemoryFileSystem.h"
#include "store/SaveFile.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using Orlindel::Tallybook::SaveFile;

// The market's buy panel as the menu holds it: the shop's panel with the
// header and the offer generator, its card template and short-balance and
// fragment panels, over an inventory in memory.
class MarketBuyPanelTest : public MarketScreensTest {
protected:
    void SetUp() override
    {
        MarketScreensTest::SetUp();
        PatternController::startUp();
        files_->addDirectory("/data");
        handover::MainMenuRecyclerGrid::database = std::make_unique<SaveFile>("inventory", "/data", files_);
        // Spending is subtracted, so goldDay_ goes negative by the price paid. The callback
        // captures this fixture and must be cleared before the fixture goes away.
        handover::GoldTracker::TakeAwayDailyRichedGold.fill([this](float amount) { goldDay_ -= amount; });

        engine::GameObject* root = element("Root");
        panel_ = element("buyPanel", root);
        // The panel stays inactive while it is being wired, so its first activation, in open(),
        // finds the references and the handed-over item in place.
        panel_->setActive(false);
        auto* sell = panel_->addComponent<SellPanelController>();
        // The flag turns the shared sell panel into a buying one, where the sold button makes a
        // direct purchase without going through an offer card.
        sell->isitbuypanel = true;
        sell->sold = button("sold", panel_);
        generator_ = panel_->addComponent<MarketSkinsgenerator>();
        engine::GameObject* scroll = element("Scroll", panel_);
        header_ = element("Header", scroll)->addComponent<BuyItemController>();
        auto text = [&](const char* name, engine::GameObject* parent) {
            return element(name, parent)->addComponent<engine::Text>();
        };
        header_->topPanelSkinTitle = text("title", &header_->gameObject());
        header_->collectionName = text("collection", &header_->gameObject());
        header_->countOfRequests = text("requests", &header_->gameObject());
        header_->stText = text("stText", &header_->gameObject());
        header_->collectionIcon = element("logo", &header_->gameObject())->addComponent<engine::Image>();
        header_->stLogo = element("stLogo", &header_->gameObject())->addComponent<engine::Image>();
        header_->patternIcon = element("pattern", &header_->gameObject());
        header_->scrollContainer = &engine::RectTransform::of(*scroll);
        generator_->container = element("Offers", scroll);
        generator_->countOfPropositions = text("offersCount", panel_);

        // The card is a template: it is inactive and hangs under the root, outside the offers
        // container, so cards() does not count it among the offers.
        engine::GameObject* card = element("Card", root);
        card->setActive(false);
        auto* offer = card->addComponent<MarketItemController>();
        offer->playerIcon = element("avatar", card)->addComponent<engine::Image>();
        offer->price = text("price", card);
        offer->gunName = text("name", card);
        offer->buyOrSoldTitle = text("title", card);
        // The title's state is checked through this component's key, which does not depend on the
        // language of the shown text.
        offer->buyOrSoldTitle->gameObject().addComponent<engine::LocalizedText>();
        offer->patternValue = text("patternValue", card);
        offer->stTitle = element("st", card);
        offer->stickersContainer = element("stickers", card);
        offer->stickerItem = element("sticker", card);
        offer->stickerItem->addComponent<engine::Image>();
        // The sticker template stays inactive, so counting active children in the stickers
        // container gives the number of stickers really shown.
        offer->stickerItem->setActive(false);
        offer->patternIcon = element("patternIcon", card);
        offer->inspect = button("inspect", card);
        offer->buyButton = button("buy", card);
        generator_->itemPrefab = card;
        bonus_ = element("bonusPanel", root);
        bonus_->setActive(false);
        generator_->bonusPanel = bonus_;
        engine::GameObject* fragments = element("fragmentPanel", root);
        fragments_ = fragments->addComponent<ShowCasePanel>();
        generator_->buyFragmentPanel = fragments;
        step();
    }
    void TearDown() override
    {
        // Cleared first because the callback still points at this fixture.
        handover::GoldTracker::TakeAwayDailyRichedGold.clear();
        handover::TopSliderController::item.reset();
        handover::TopSliderController::isbuyed = false;
        handover::TopSliderController::boughtInMarketPrice = handover::TopSliderController::kNoMarketPrice;
        // The cards share these panels through static fields, and the panels belong to this test's
        // scene, so the fields are emptied before the base class takes the scene down.
        MarketItemController::bonusPanel.reset();
        MarketItemController::buyFragmentPanel.reset();
        MarketItemController::playerIcons.clear();
        // The database is static too. Destroying it here, while files_ is still alive, keeps the
        // inventory of one test out of the next.
        handover::MainMenuRecyclerGrid::database.reset();
        MarketScreensTest::TearDown();
    }

    // The button gets an image as well, because a sold offer switches that image off and the tests
    // read it back.
    engine::Button* button(const std::string& name, engine::GameObject* parent)
    {
        engine::GameObject* object = element(name, parent);
        object->addComponent<engine::Image>();
        return object->addComponent<engine::Button>();
    }
    // Opens the panel on the market entry (gun, skin) as a cell tap does.
    void open(const std::string& gun, const std::string& skin, const std::string& rarity, bool st = false)
    {
        // The item has to be in place before the panel is activated, since that is when it is
        // picked up. Both times are 0, so a stored item with a real truetime shows that the
        // purchase stamped it.
        handover::SellPanelController::temp = InventoryItem(true, false, false, std::string("origin"), -1, rarity, gun,
                                                            skin, 0, 0, st);
        panel_->setActive(true);
        step();
    }
    // Skips children waiting for destruction, which can still be listed under the container. The
    // returned pointers are good just as long as the panel keeps its cards.
    std::vector<MarketItemController*> cards() const
    {
        std::vector<MarketItemController*> found;
        for (engine::GameObject* child : generator_->container->children())
            if (auto* card = child->getComponent<MarketItemController>(); card && !child->pendingDestroy())
                found.push_back(card);
        return found;
    }
    static float gold() { return engine::Preferences::instance().getFloat("gold", 0.0f); }
    static void setGold(float amount) { engine::Preferences::instance().setFloat("gold", amount); }
    static SaveFile& database() { return *handover::MainMenuRecyclerGrid::database; }
    static std::string titleKey(const MarketItemController& card)
    {
        return card.buyOrSoldTitle->gameObject().getComponent<engine::LocalizedText>()->key;
    }
    // The sticker list can contain empty keys for free places, so its size alone would count too
    // many.
    static size_t stickerCount(const InventoryItem& item)
    {
        size_t count = 0;
        for (const std::string& key : item.getItemStickers())
            count += key.empty() ? 0 : 1;
        return count;
    }

    // Created with the fixture rather than in SetUp and shared with the database, so it is there
    // before the first SaveFile is opened.
    std::shared_ptr<Treewright::MemoryFileSystem> files_ = std::make_shared<Treewright::MemoryFileSystem>();
    engine::GameObject* panel_ = nullptr;
    engine::GameObject* bonus_ = nullptr;
    MarketSkinsgenerator* generator_ = nullptr;
    BuyItemController* header_ = nullptr;
    ShowCasePanel* fragments_ = nullptr;
    float goldDay_ = 0.0f;
};

TEST_F(MarketBuyPanelTest, AWeaponWithoutStickersGetsThirtyFiveAscendingOffersFromItsPrice)
{
    open("karambit", "Gold", "a");
    std::vector<MarketItemController*> offers = cards();
    // Asserted rather than expected, because the lines below index into the list and would read
    // past a shorter one.
    ASSERT_EQ(offers.size(), 35u);
    EXPECT_EQ(offers[0]->gunPrice, 50.0f);
    EXPECT_EQ(offers[0]->price->text, "50.00 G");
    std::set<float> timers;
    for (size_t i = 0; i < offers.size(); ++i) {
        // The first offer stands at the list price of 50 and is left out of the range check. The
        // others lie between 1.1 and 2.5 times that price, 55 to 125, so there is a gap right
        // after the first.
        if (i > 0) {
            EXPECT_LE(offers[i - 1]->gunPrice, offers[i]->gunPrice);
            EXPECT_GE(offers[i]->gunPrice, 55.0f);
            EXPECT_LE(offers[i]->gunPrice, 125.0f);
        }
        EXPECT_EQ(stickerCount(offers[i]->gunItem), 0u);
        EXPECT_FALSE(offers[i]->stickersContainer->activeSelf());
        EXPECT_EQ(titleKey(*offers[i]), "buy");
        EXPECT_TRUE(offers[i]->isTimerRunning);
        // Timers start from 15 or more, but the step inside open() may already have run them down
        // a little, hence the allowance of 0.2.
        EXPECT_GE(offers[i]->timer, 15.0f - 0.2f);
        EXPECT_LE(offers[i]->timer, 150.0f);
        timers.insert(offers[i]->timer);
    }
    // The set drops equal values, so 35 entries mean that no two cards share a timer.
    EXPECT_EQ(timers.size(), 35u) << "each card draws its own timer";
    EXPECT_EQ(generator_->countOfPropositions->text, "35 offers");
    EXPECT_EQ(header_->topPanelSkinTitle->text, SmallSkinsController::formateFullName(*header_->gunItem));
    EXPECT_EQ(header_->collectionName->text, "Origin Collection");
    // The number in the middle is not fixed by the test, so just the text around it is compared.
    EXPECT_TRUE(header_->countOfRequests->text.starts_with("Wanted: ")) << header_->countOfRequests->text;
    EXPECT_TRUE(header_->countOfRequests->text.ends_with(" pcs. from")) << header_->countOfRequests->text;
    EXPECT_FALSE(header_->stLogo->gameObject().activeSelf());
}

TEST_F(MarketBuyPanelTest, AStickerWeaponShowsTheStickersOfItsOffers)
{
    open("m4", "lizard", "e", true);
    std::vector<MarketItemController*> offers = cards();
    ASSERT_EQ(offers.size(), 35u);
    size_t withStickers = 0;
    for (MarketItemController* card : offers) {
        const size_t count = stickerCount(card->gunItem);
        // Counts cards and not stickers, so a card with several stickers still adds one.
        withStickers += count > 0 ? 1 : 0;
        EXPECT_EQ(card->stickersContainer->activeSelf(), count > 0);
        size_t pictures = 0;
        for (engine::GameObject* child : card->stickersContainer->children())
            pictures += child->activeSelf() ? 1 : 0;
        // The container may also hold inactive children, so the pictures counted are the active
        // ones.
        EXPECT_EQ(pictures, count);
        EXPECT_GE(card->gunPrice, 30.0f) << "StatTrack offers start from 10 x the list price";
        EXPECT_TRUE(card->stTitle->activeSelf());
    }
    // The share is fixed even though the test does not say which cards are meant: 29 offers carry
    // stickers and the other 6 have none.
    EXPECT_EQ(withStickers, 29u);
    EXPECT_TRUE(header_->stLogo->gameObject().activeSelf());
}

TEST_F(MarketBuyPanelTest, BuyingAnOfferStoresItWithItsStickersAndPatternAndChargesItsPrice)
{
    open("m4", "lizard", "e");
    std::vector<MarketItemController*> offers = cards();
    // Takes the cheapest offer with stickers, as the cards are in ascending price order.
    auto withStickers = std::find_if(offers.begin(), offers.end(),
                                     [](MarketItemController* card) { return stickerCount(card->gunItem) > 0; });
    ASSERT_NE(withStickers, offers.end());
    MarketItemController* card = *withStickers;
    // Written after the card was generated, so finding 123 in the store proves that the purchase
    // saves the card's own item and does not draw a new pattern.
    card->gunItem.skin_index = 123;
    // The exact price is the boundary case: the balance check has to accept equality, and the
    // subtraction then leaves exactly 0.
    setGold(card->gunPrice);
    card->buyButton->click();
    EXPECT_EQ(gold(), 0.0f) << "gold equal to the price buys it";
    EXPECT_FLOAT_EQ(goldDay_, -card->gunPrice);
    std::vector<std::string> keys = database().GetKeys().value_or(std::vector<std::string>{});
    ASSERT_EQ(keys.size(), 1u);
    std::optional<InventoryItem> stored = database().Get<InventoryItem>(keys[0]);
    ASSERT_TRUE(stored.has_value());
    // The key is rebuilt from the stored item, so the record and the name it is filed under cannot
    // drift apart.
    EXPECT_EQ(keys[0], SaveKeys::forItem(*stored));
    EXPECT_EQ(stored->getItemStickers(), card->gunItem.getItemStickers());
    EXPECT_EQ(stored->skin_index, 123);
    EXPECT_TRUE(stored->isitgun);
    EXPECT_NE(stored->truetime, 0);
    // The result screen is fed through static fields: the item, the fact that it was bought, and
    // the price paid on the market.
    EXPECT_EQ(handover::TopSliderController::item, card->gunItem);
    EXPECT_TRUE(handover::TopSliderController::isbuyed);
    EXPECT_EQ(handover::TopSliderController::boughtInMarketPrice, card->gunPrice);
    EXPECT_EQ(engine::Preferences::instance().getInt("allItemsCount", 0), 1);
    EXPECT_EQ(titleKey(*card), "soldOut");
    EXPECT_FALSE(card->isTimerRunning);
    EXPECT_FALSE(card->buyButton->gameObject().getComponent<engine::Image>()->enabled());

    // Sold out is final: another tap and an expired timer change nothing.
    setGold(1000.0f);
    // The balance is ample again, so a second sale would show up both as missing gold and as
    // another key.
    card->buyButton->click();
    // An expired timer would normally let the offer be withdrawn or renewed. On a sold card it
    // must do neither, so the title has to stay as it is.
    card->timer = 0.0f;
    step();
    EXPECT_EQ(gold(), 1000.0f);
    EXPECT_EQ(database().GetKeys()->size(), 1u);
    EXPECT_EQ(titleKey(*card), "soldOut");
}

TEST_F(MarketBuyPanelTest, AShortBalanceOrAClosedStoreChargesNothingAndLeavesTheOfferOpen)
{
    open("karambit", "Gold", "a");
    MarketItemController* card = cards()[0];
    // One hundredth below the first offer's 50.00, so the purchase fails on the balance alone.
    setGold(49.99f);
    card->buyButton->click();
    EXPECT_TRUE(bonus_->activeSelf());
    EXPECT_EQ(gold(), 49.99f);

    setGold(100.0f);
    // Closed after the offers exist and with gold to spare, so the failed save is the one thing
    // that can stop this purchase. The price must not be taken before the item is stored.
    database().Close();
    card->buyButton->click();
    EXPECT_EQ(gold(), 100.0f);
    EXPECT_EQ(ErrorCheck::errorText, "0");
    EXPECT_EQ(titleKey(*card), "buy");
    // Covers both attempts: neither the short balance nor the failed save may reach the daily
    // tracker.
    EXPECT_EQ(goldDay_, 0.0f);
}

TEST_F(MarketBuyPanelTest, AnExpiredTimerWithdrawsTheOfferOnceInFour)
{
    open("karambit", "Gold", "a");
    MarketItemController* card = cards()[3];
    // The cases share one card, so the withdrawn one has to come last: a withdrawn offer does not
    // return. Two draws at even odds give 0.5 * 0.5, one in four, and 0.49 and 0.5 sit on either
    // side of the limit.
    struct Case {
        std::vector<double> draws;
        bool withdrawn;
    };
    // r1 >= 0.5 keeps the offer without a second draw; r2 < 0.5 keeps it too.
    for (const Case& test : {Case{{0.5, 0.0}, false}, Case{{0.49, 0.49}, false}, Case{{0.1, 0.5}, true}}) {
        engine::RandomSource::system().seed(1);
        // Short enough to run out in the next step. The other cards still have far more time left,
        // so they do not expire and take the scripted draws.
        card->timer = 0.05f;
        engine::RandomSource::system().script(test.draws);
        step();
        EXPECT_EQ(titleKey(*card), test.withdrawn ? "cancelled" : "buy") << test.draws[0];
        EXPECT_EQ(card->isTimerRunning, !test.withdrawn);
        if (!test.withdrawn) {
            // An offer that is kept draws a new full timer; leaving it at zero would make it
            // expire again on the following step.
            EXPECT_GE(card->timer, 15.0f);
        }
    }
    setGold(1000.0f);
    card->buyButton->click();
    EXPECT_EQ(gold(), 1000.0f) << "a withdrawn offer cannot be bought";
}

TEST_F(MarketBuyPanelTest, AFragmentOfferOpensTheFragmentPanelAtItsUnitPrice)
{
    loadCatalog(R"([{"Key":"fragment","SkinName":"rare","Price":"4","Collection":"brimhold 2","Rarity":"r"}])");
    open("fragment", "rare", "r");
    // The balance would easily cover the offer, so unchanged gold shows that the click was
    // diverted to the fragment panel and not refused.
    setGold(500.0f);
    MarketItemController* card = cards()[2];
    card->buyButton->click();
    EXPECT_EQ(fragments_->fragmentRarity, "rare");
    // The panel gets the price of the tapped offer, not the catalog price of 4, because the player
    // chooses the quantity there.
    EXPECT_EQ(fragments_->caseprice, card->gunPrice);
    EXPECT_EQ(gold(), 500.0f);
    EXPECT_TRUE(database().GetKeys()->empty());
}

TEST_F(MarketBuyPanelTest, ClosingThePanelRemovesTheCardsAndClearsTheHandOver)
{
    open("akr", "Worm", "r");
    ASSERT_EQ(cards().size(), 35u);
    // Scrolled away from the top first, otherwise the reset to 0 checked below would prove
    // nothing.
    header_->scrollContainer->setAnchoredPosition({0.0f, 800.0f});
    panel_->setActive(false);
    step();
    EXPECT_TRUE(cards().empty());
    EXPECT_FALSE(handover::SellPanelController::temp.has_value());
    EXPECT_EQ(header_->scrollContainer->anchoredPosition().y, 0.0f);
    // A second opening has to give 35 cards again and not 70, which would happen if the first set
    // were still in the container.
    open("akr", "Worm", "r");
    EXPECT_EQ(cards().size(), 35u);
}

TEST_F(MarketBuyPanelTest, APatternedSkinDrawsThePatternThatADirectPurchaseStores)
{
    loadCatalog(R"([{"Key":"akr","SkinName":"samurai","Price":"2","Collection":"origin","Rarity":"r"}])");
    open("akr", "samurai", "r");
    ASSERT_TRUE(header_->patternIcon->activeSelf()) << "the test needs a patterned skin";
    // The header draws the pattern once, and the sell panel has to show that same value. A second
    // draw would let the player buy something other than what was on display.
    const int pattern = header_->gunItem->skin_index;
    EXPECT_GE(pattern, 0);
    auto* sell = panel_->getComponent<SellPanelController>();
    ASSERT_TRUE(sell->shown().has_value());
    EXPECT_EQ(sell->shown()->skin_index, pattern);
    // Each offer shows the pattern of its own item, so the text is checked against the card and
    // not against the header.
    for (MarketItemController* card : cards()) {
        EXPECT_TRUE(card->patternIcon->activeSelf());
        EXPECT_EQ(card->patternValue->text, PatternController::getFormatedPattern(card->gunItem.skin_index));
    }
    setGold(10.0f);
    // Buys through the panel's own button, not through an offer. The balance of 10 covers the
    // catalog price of 2.
    sell->sold->click();
    std::vector<std::string> keys = database().GetKeys().value_or(std::vector<std::string>{});
    ASSERT_EQ(keys.size(), 1u);
    // Closes the chain: header, sell panel and stored item all carry the one pattern drawn on
    // opening.
    EXPECT_EQ(database().Get<InventoryItem>(keys[0])->skin_index, pattern);
}
