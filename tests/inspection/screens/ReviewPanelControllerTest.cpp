/*
 * Builds a small review panel by hand, wires it to its controller and checks what a showing writes
 * into the labels and the item card. An item travels through controller->inventoryItem: a test
 * sets it, activating the hidden panel draws it, and the controller then drops it. The close
 * button only hides the panel, so the next activation counts as a new showing. The tests lean on
 * that order, and on the "language" preference being set before the panel is shown.
 */
#include "support/ScreensTest.h"

#include "engine/core/GameObject.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "inspection/screens/ReviewPanelController.h"
#include "items/SmallSkinsController.h"
#include "items/ui/SingleItemController.h"

namespace {
InventoryItem weapon(std::string gun, std::string skin, std::string rarity, std::string collection)
{
    return InventoryItem(true, false, false, collection, 3, rarity, gun, skin, 11, 22, false, 0);
}
} // namespace

// Googletest makes a new fixture object for each test, so SetUp() rebuilds the panel and the raw
// pointers below never carry over from one test to the next.
class ReviewPanelControllerTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        panel = element("ReviewPanel");
        auto label = [&](const char* name) {
            auto* text = element(name, panel)->addComponent<engine::Text>();
            // Gives each label a recognisable scene text, so a caption the controller leaves alone
            // can be told from one it wrote.
            text->text = std::string("scene ") + name;
            return text;
        };
        engine::Text* name = label("gunName");
        engine::Text* collectionLabel = label("collection");
        engine::Text* rarityLabel = label("rarity");
        engine::GameObject* close = element("close", panel);
        close->transform().setLocalPosition({300.0f, 0.0f, 0.0f});
        close->addComponent<engine::Image>();
        auto* closeButton = close->addComponent<engine::Button>();
        engine::GameObject* cardObject = element("card", panel);
        auto* card = cardObject->addComponent<SingleItemController>();
        card->gunname = element("cardName", cardObject)->addComponent<engine::Text>();
        // The panel is switched off before the controller is added and stays off while the fields
        // are wired, so the first showing finds all of them set.
        panel->setActive(false);
        controller = panel->addComponent<ReviewPanelController>();
        controller->gunName = name;
        controller->collection = collectionLabel;
        controller->rarity = rarityLabel;
        controller->closePanel = closeButton;
        controller->singleItemController = card;
        step();
    }

    void showPanel(const InventoryItem& item)
    {
        // The item goes in before the activation because drawing happens when the panel is shown.
        // On a panel that is already active the item just waits.
        controller->inventoryItem = item;
        panel->setActive(true);
        step();
    }

    std::string text(const engine::Handle<engine::Text>& label) const { return label->text; }

    engine::GameObject* panel = nullptr;
    ReviewPanelController* controller = nullptr;
};

TEST_F(ReviewPanelControllerTest, CaptionsInEachLanguageAndTheSceneTextsForAnUnknownOne)
{
    const InventoryItem item = weapon("akr", "Worm", "r", "origin");
    const std::string name = SmallSkinsController::formateFullName(item);
    const std::string rareWord = "<color=#3A62B7FF> Rare</color>";
    struct Case {
        int language;
        std::string nameLine, collectionLine, rarityLine;
    };
    // Languages 0 to 2 replace the captions. For 7 the scene texts stay and the values are
    // appended to them, as in "scene collection" followed by " origin".
    const Case cases[] = {
        {0, "name: " + name, "collection: origin", "<color=#9D9D9DFF>rarity:</color>" + rareWord},
        {1, "Название: " + name, "Коллекция: origin", "<color=#9D9D9DFF>Редкость:</color>" + rareWord},
        {2, "Назва: " + name, "Колекція: origin", "<color=#9D9D9DFF>Рідкість:</color>" + rareWord},
        {7, "scene gunName " + name, "scene collection origin", "<color=#9D9D9DFF>scene rarity</color>" + rareWord},
    };
    for (const Case& c : cases) {
        engine::Preferences::instance().setInt("language", c.language);
        // Two showings: the appended texts must not pile up.
        for (int showing = 0; showing < 2; ++showing) {
            showPanel(item);
            EXPECT_EQ(text(controller->gunName), c.nameLine) << "language " << c.language;
            EXPECT_EQ(text(controller->collection), c.collectionLine) << "language " << c.language;
            EXPECT_EQ(text(controller->rarity), c.rarityLine) << "language " << c.language;
            // Hiding the panel here is what makes the next showPanel() a real showing; otherwise
            // the second pass would compare texts that were never redrawn.
            ASSERT_TRUE(engine::EventSystem::click("Canvas/ReviewPanel/close"));
            step();
            EXPECT_FALSE(panel->activeSelf());
        }
    }
}

TEST_F(ReviewPanelControllerTest, NamelessItemShowsTheBareCaptionAndTheLowerCaseCollection)
{
    showPanel(weapon("awm", "Sport V2", "n", "nameless"));
    // A nameless item gets neither a rarity word nor colour tags, unlike the rare item in the test
    // above.
    EXPECT_EQ(text(controller->rarity), "rarity:");
    EXPECT_EQ(text(controller->collection), "collection: nameless");
    EXPECT_FALSE(controller->inventoryItem) << "the panel forgets the item after drawing";
    // The card still holds the item after the controller has dropped its own.
    EXPECT_EQ(controller->singleItemController->item->skin_name, "Sport V2");
}

TEST_F(ReviewPanelControllerTest, ActivatingAShownPanelDoesNotRedrawAndCloseKeepsOneListener)
{
    showPanel(weapon("akr", "Worm", "r", "origin"));
    const std::string shownName = text(controller->gunName);
    // The panel is still active, so setActive(true) changes nothing and the lizard item stays in
    // inventoryItem undrawn.
    showPanel(weapon("m4", "lizard", "e", "origin"));
    EXPECT_EQ(text(controller->gunName), shownName);
    EXPECT_TRUE(controller->inventoryItem) << "the new item waits for the next showing";
    EXPECT_EQ(controller->closePanel->onClick.listenerCount(), 1u);

    ASSERT_TRUE(engine::EventSystem::click("Canvas/ReviewPanel/close"));
    step();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(controller->singleItemController->item->skin_name, "Worm") << "closing only hides the panel";

    // The first activation after a close draws the waiting item, so the name differs from the one
    // noted at the start.
    panel->setActive(true);
    step();
    EXPECT_NE(text(controller->gunName), shownName);
    // This is the second showing, so a listener added per showing without removing the old one
    // would make the count 2.
    EXPECT_EQ(controller->closePanel->onClick.listenerCount(), 1u);
}
