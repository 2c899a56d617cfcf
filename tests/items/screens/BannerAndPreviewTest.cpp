/*
 * Feeds the prize banner through its static fields and checks the name, price and wording it
 * writes, then checks the grid's titles and fixed lists through plain static calls. The fixture
 * builds a small banner by hand, and post() fills the statics and runs one step, in which the
 * banner takes the item and redraws. Texts can therefore be read straight after post(), while the
 * panel's slide needs further steps. The statics outlive a test, so they are put back before the
 * base class tears down.
 */
#include "support/ScreensTest.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/SmallSkinsController.h"
#include "items/screens/GridList.h"
#include "items/ui/TopSliderController.h"

namespace {
InventoryItem weapon(std::string gun, std::string skin, std::string rarity, bool st = false)
{
    return InventoryItem(true, false, false, std::string("origin"), 1, rarity, gun, skin, 0, 0, st, 0);
}
// With both flags false the result is a case. A sticker pack also carries the word "case", since
// that word depends on `box` alone.
InventoryItem container(bool box, std::string collection, bool stickerPack = false)
{
    return InventoryItem(false, !box && !stickerPack, box, stickerPack, collection, 0, std::string("c"),
                         std::string(box ? "box" : "case"), collection, 0, 0);
}
} // namespace

class TopSliderControllerTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        engine::GameObject* root = element("Banner");
        banner = root->addComponent<TopSliderController>();
        engine::GameObject* panel = element("panel", root);
        animator = panel->addComponent<engine::Animator>();
        // The names must match the states the banner plays, because the tests read them back from
        // currentState().
        animator->addState("HideSlider", {.length = 0.1f, .loop = false, .next = "", .offset = {}});
        animator->addState("ShowSlider", {.length = 0.3f, .loop = false, .next = "", .offset = {}});
        banner->panel = panel->handle();
        stMark = element("st", root);
        banner->st = stMark->handle();
        engine::GameObject* picture = element("gunimage", root);
        picture->addComponent<engine::Image>();
        banner->gunimage = picture->handle();
        banner->itemNAME = element("name", root)->addComponent<engine::Text>();
        banner->price = element("price", root)->addComponent<engine::Text>();
        banner->priceTitle = element("priceTitle", root)->addComponent<engine::Text>();
        step();
    }
    void TearDown() override
    {
        // The two prices are put back separately, the market price to its "none" constant, so a
        // price left by one test cannot show up in the next.
        TopSliderController::clearNeededParams();
        TopSliderController::casePrice = 0.0f;
        TopSliderController::boughtInMarketPrice = TopSliderController::kNoMarketPrice;
        ScreensTest::TearDown();
    }

    void post(const InventoryItem& item, bool sold = false, bool bought = false)
    {
        TopSliderController::item = item;
        TopSliderController::issold = sold;
        TopSliderController::isbuyed = bought;
        // Received is the fallback: it is set just when the item was neither sold nor bought.
        TopSliderController::isreceived = !sold && !bought;
        step();
    }

    TopSliderController* banner = nullptr;
    engine::Animator* animator = nullptr;
    engine::GameObject* stMark = nullptr;
};

TEST_F(TopSliderControllerTest, PricesNamesAndWordsOfEachKind)
{
    struct Case {
        const char* label;
        InventoryItem item;
        float casePrice;
        bool sold, bought;
        std::string name, price;
    };
    const std::string gold = "<color=#F2BE85FF>";
    // Prices print with two decimals. The "origin" box at 2 gives "2.00 C", while the "gift" box
    // at 3 gives "3.00 G". Box names carry no colour tag, unlike the other kinds here, and
    // collection names gain a capital: "origin" becomes "Origin".
    const Case cases[] = {
        {"sold weapon", weapon("awm", "kings", "l"), 0, true, false,
         "<color=#C240A0FF>" + SmallSkinsController::formateFullName(weapon("awm", "kings", "l")) + "</color>",
         gold + "6.40 G</color> Sold"},
        {"uncommon weapon received", weapon("p90", "Cold Lead", "unc"), 0, false, false,
         "<color=#4094C3FF>" + SmallSkinsController::formateFullName(weapon("p90", "Cold Lead", "unc")) + "</color>",
         gold + "0.70 G</color> Received"},
        {"bought box", container(true, "origin"), 2, false, true, "\"Origin\" Box",
         "<color=#C0DAF5FF>2.00 C</color> Acquired"},
        {"gift box", container(true, "gift"), 3, false, true, "\"Gift\" Box", gold + "3.00 G</color> Acquired"},
        {"case", container(false, "origin"), 1.5f, false, true, "<color=#F1B553FF>\"Origin\" Case</color>",
         gold + "1.50 G</color> Acquired"},
        {"sticker pack", container(false, "shine", true), 4, false, true,
         "<color=#F1B553FF>\"Shine\" Stickerpack</color>", gold + "4.00 G</color> Acquired"},
        {"rare fragments", InventoryItem(false, true, false, std::string("brimhold 2"), 5, std::string("r"),
                                         std::string("fragment"), std::string("rare"), 1, 0),
         0, false, false, "<color=#3A62B7FF>Rare Fragment</color>", gold + "0.00 G</color> Received"},
    };
    for (const Case& c : cases) {
        // Must precede post(), whose step uses the price up. It is set again in each round because
        // the banner has zeroed it.
        TopSliderController::casePrice = c.casePrice;
        post(c.item, c.sold, c.bought);
        EXPECT_EQ(banner->itemNAME->text, c.name) << c.label;
        EXPECT_EQ(banner->price->text, c.price) << c.label;
        EXPECT_FALSE(TopSliderController::item) << c.label << ": the mailbox is emptied";
        EXPECT_EQ(TopSliderController::casePrice, 0.0f) << c.label << ": the container price is cleared after use";
    }
}

TEST_F(TopSliderControllerTest, StatTrackMarkMarketPriceAndTheSlideIn)
{
    // The market price wins over the list price of 1.00 for one item. Nothing resets it before the
    // second post, so the 1.00 expected there shows that the banner cleared it.
    TopSliderController::boughtInMarketPrice = 12.5f;
    post(weapon("akr", "Worm", "r", true), false, true);
    EXPECT_TRUE(stMark->activeSelf());
    EXPECT_EQ(banner->price->text, "<color=#F2BE85FF>12.50 G</color> Acquired");
    EXPECT_EQ(animator->currentState(), "HideSlider");
    step(2);
    EXPECT_EQ(animator->currentState(), "ShowSlider") << "slides in 0.1 s later";

    post(weapon("akr", "Worm", "r"), false, true);
    EXPECT_FALSE(stMark->activeSelf());
    EXPECT_EQ(banner->price->text, "<color=#F2BE85FF>1.00 G</color> Acquired") << "the list price again";
}

TEST_F(TopSliderControllerTest, AnItemPostedWhenTheHideFiresIsStillShown)
{
    // Due just before the hide, in the same invocation phase.
    banner->invoke("late post", 0.15f, [] {
        // This lands while the first item's hide is pending. If the hide emptied the mailbox
        // without looking, the new item would be lost.
        TopSliderController::item = weapon("m4", "lizard", "e");
        TopSliderController::isreceived = true;
    });
    post(weapon("akr", "Worm", "r"));
    step(2);
    const std::string name = SmallSkinsController::formateFullName(weapon("m4", "lizard", "e"));
    EXPECT_NE(banner->itemNAME->text.find(name), std::string::npos) << banner->itemNAME->text;
}

TEST(GridListTitles, TitlesOfEachContainer)
{
    // Titles keep the collection name as given, without the banner's capital. With the box flag
    // set, "dynasty" is still a Crate, and "brimhold 2" takes its title from the rarity word.
    EXPECT_EQ(GridList::titleOf("dynasty", true, false, ""), "\"dynasty\" Crate");
    EXPECT_EQ(GridList::titleOf("origin", true, false, ""), "\"origin\" Box");
    EXPECT_EQ(GridList::titleOf("origin", false, false, ""), "\"origin\" Case");
    EXPECT_EQ(GridList::titleOf("shine", false, true, ""), "\"shine\" Stickerpack");
    EXPECT_EQ(GridList::titleOf("brimhold 2", false, false, "epic"), "epic Fragment");
    EXPECT_EQ(GridList::fixedList("epic").size(), 12u);
    EXPECT_EQ(GridList::fixedList("uncommon").size(), 16u);
    EXPECT_EQ(GridList::fixedList("nameless").size(), 11u);
    // List names are matched by exact case: "epic" has 12 entries, "Epic" none.
    EXPECT_TRUE(GridList::fixedList("Epic").empty());
}
