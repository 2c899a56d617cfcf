/*
 * Drives two older inventory screens, the SpawnMenuSelector popup and the MarketRecycler grid, by
 * clicking buttons on object trees built in memory. The popup cases write a serialised item into a
 * cell's text, hand the cell to OnButtonClicked, click a button in the cloned template and read
 * the outcome from static fields and preferences. The grid cases press the demo, sort and clear
 * buttons and read counts, flags and models from the component. Much of this state is static and
 * would outlive a test, so the fixtures reset it around each case.
 */
#include "inventory/screens/MarketScreensTest.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "handover/CloneAndArrange.h"
#include "handover/GridList.h"
#include "handover/MainMenuButtonsController.h"
#include "handover/Review.h"
#include "inventory/screens/MarketRecycler.h"
#include "inventory/screens/SpawnMenuSelector.h"

#include <string>

namespace {

// The arguments are positional, and the inspect test reads several of them back: "origin" as the
// collection, 7 as the skin index, "m4" and "lizard" as the gun and skin keys.
InventoryItem weapon(bool st)
{
    return InventoryItem(true, false, false, std::string("origin"), 7, std::string("e"), std::string("m4"),
                         std::string("lizard"), 21, 0, st);
}

// The gun key alone sets the second and third flags: "box" gives false and true, while another key
// such as "case" or "fragment" gives true and false.
InventoryItem container(const std::string& gun, const std::string& collection, const std::string& skin)
{
    InventoryItem item(false, gun != "box", gun == "box", std::string(collection), 0, std::string("c"),
                       std::string(gun), std::string(skin), 5, 0);
    return item;
}

} // namespace

// The older cell popup over cells that carry their item text, with its two
// popup templates and the sell panel.
class MarketPopupTest : public MarketScreensTest {
protected:
    void SetUp() override
    {
        MarketScreensTest::SetUp();
        // The open popup is held in a static handle, so it is dropped before the new scene is
        // built as well as after the test.
        handover::SpawnMenuSelector::currentImage.reset();
        root_ = element("Root");
        selector_ = element("Selector", root_)->addComponent<SpawnMenuSelector>();
        engine::GameObject* templates = element("Templates", root_);
        // The shared parent is switched off, not the templates themselves, so they stay hidden
        // here while a clone under an active cell can show.
        templates->setActive(false);
        engine::GameObject* weaponPopup = element("WeaponPopup", templates);
        button("Inspect", weaponPopup);
        button("sellButton", weaponPopup);
        // The nesting matters: the price label has to be reachable as "sold/price" inside the
        // clone.
        element("price", element("sold", weaponPopup))->addComponent<engine::Text>();
        selector_->imagePrefab = weaponPopup;
        engine::GameObject* casePopup = element("CasePopup", templates);
        button("Open", casePopup);
        selector_->menuPrefabForCases = casePopup;
        sellPanel_ = element("sellPanel", root_);
        sellPanel_->setActive(false);
        selector_->sellPanel = sellPanel_;
        // The first step runs after the prefabs and the sell panel are wired, so the selector's
        // first frame already finds them.
        step();
    }
    void TearDown() override
    {
        handover::SpawnMenuSelector::currentImage.reset();
        handover::Review::weaponItem.reset();
        handover::GridList::fragmentRarity.clear();
        handover::MainMenuButtonsController::inventory = false;
        MarketScreensTest::TearDown();
    }
    // The selector is handed nothing but the cell, so the item has to travel as text at
    // Image/objectItem. The case with a bare element leaves that path out.
    engine::GameObject* cell(const std::string& name, const InventoryItem& item)
    {
        engine::GameObject* cellRoot = element(name, root_);
        element("objectItem", element("Image", cellRoot))->addComponent<engine::Text>()->text =
            InventoryItem().SerializeToString(item);
        return cellRoot;
    }
    // Reads the static handle afresh on each call and gives null once a button has closed the
    // popup.
    engine::GameObject* popup() const { return handover::SpawnMenuSelector::currentImage.get(); }

    engine::GameObject* root_ = nullptr;
    engine::GameObject* sellPanel_ = nullptr;
    SpawnMenuSelector* selector_ = nullptr;
};

TEST_F(MarketPopupTest, ASecondCellReplacesThePopupAndAWeaponShowsItsPlainListPrice)
{
    // The item has st set on purpose: a price that included the factor would differ from the
    // expected 3.00.
    engine::GameObject* first = cell("first", weapon(true));
    engine::GameObject* second = cell("second", container("case", "origin", "origin"));
    selector_->OnButtonClicked(*first);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->parent(), first);
    EXPECT_EQ(popup()->find("sold/price")->getComponent<engine::Text>()->text, "3.00")
        << "the list price, without the StatTrack factor";

    // The first popup is still open here, so this click has to replace it without a closing click
    // in between.
    selector_->OnButtonClicked(*second);
    // The step comes before the search under the first cell, so that a removal completed at the
    // end of a frame has taken effect.
    step();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->parent(), second);
    EXPECT_NE(popup()->find("Open"), nullptr);
    EXPECT_EQ(popup()->transform().localPosition().y, SpawnMenuSelector::kCaseMenuOffset);
    EXPECT_EQ(first->find("WeaponPopup(Clone)"), nullptr) << "the first popup is gone";
}

TEST_F(MarketPopupTest, OpenHandsOverTheWholeContainer)
{
    struct Case {
        InventoryItem item;
        std::string caseKey;
        bool isitbox;
        std::string fragmentRarity;
    };
    InventoryItem stack = container("fragment", "brimhold 2", "rare");
    // The expected key is 5, the collection and "_case", so collection "brimhold 2" gives
    // "5brimhold 2_case". For the fragment, the skin key "rare" is expected back as the fragment
    // rarity.
    const Case cases[] = {
        {stack, "5brimhold 2_case", false, "rare"},
        {container("box", "origin", "origin"), "5origin_case", true, ""},
        {container("case", "origin", "origin"), "5origin_case", false, ""},
    };
    for (const Case& test : cases) {
        // The cells of earlier rounds stay under the root with the same name, so the test works
        // through the returned pointer and never looks a cell up by name.
        engine::GameObject* target = cell("cell", test.item);
        selector_->OnButtonClicked(*target);
        ASSERT_NE(popup(), nullptr);
        popup()->find("Open")->getComponent<engine::Button>()->click();
        EXPECT_EQ(handover::CloneAndArrange::case_key, test.caseKey);
        EXPECT_EQ(handover::GridList::isitbox, test.isitbox);
        EXPECT_FALSE(handover::GridList::isItStickerpack);
        EXPECT_EQ(handover::GridList::fragmentRarity, test.fragmentRarity) << test.caseKey;
        EXPECT_EQ(popup(), nullptr);
        EXPECT_TRUE(handover::MainMenuButtonsController::inventory);
    }
    // Each Open adds one to the counter, and the preferences start fresh, so three cases give 3.
    EXPECT_EQ(engine::Preferences::instance().getInt("ActionsMaded", 0), 3);
}

TEST_F(MarketPopupTest, SellAndInspectHandTheCellsItemOn)
{
    engine::GameObject* target = cell("cell", weapon(true));
    selector_->OnButtonClicked(*target);
    popup()->find("sellButton")->getComponent<engine::Button>()->click();
    EXPECT_EQ(handover::SellPanelController::temp, weapon(true));
    EXPECT_TRUE(sellPanel_->activeSelf());
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(engine::Preferences::instance().getInt("NormalActions", 0), 1);

    // Selling closed the popup, so the same cell must be clicked again before Inspect can be
    // found.
    selector_->OnButtonClicked(*target);
    popup()->find("Inspect")->getComponent<engine::Button>()->click();
    // This has to be an assertion that stops the test, since the next lines dereference the
    // optional.
    ASSERT_TRUE(handover::Review::weaponItem.has_value());
    EXPECT_EQ(handover::Review::weaponItem->gunkey, "m4");
    EXPECT_EQ(handover::Review::weaponItem->skinkey, "lizard");
    EXPECT_EQ(handover::Review::weaponItem->skinIndex, 7);
    EXPECT_TRUE(handover::Review::openfromInventory);
    EXPECT_EQ(handover::GridList::collection, "origin");
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(MarketPopupTest, ACellWithoutItemTextGetsNoPopup)
{
    // The element has no Image/objectItem child, and the selector must cope with that by opening
    // nothing.
    selector_->OnButtonClicked(*element("empty", root_));
    EXPECT_EQ(popup(), nullptr);
}

// The older grid: created empty, it stays empty whatever the buttons do.
class MarketRecyclerTest : public MarketScreensTest {
protected:
    void SetUp() override
    {
        MarketScreensTest::SetUp();
        // The list is an optional. Clearing it to no value lets the first test tell a list created
        // by the grid, though empty, from one that was never made.
        MarketRecycler::itemsList.reset();
        engine::GameObject* root = element("Root");
        engine::GameObject* gridObject = element("Grid", root);
        engine::RectTransform::of(*gridObject).sizeDelta = {1000.0f, 1000.0f};
        grid_ = gridObject->addComponent<MarketRecycler>();
        engine::GameObject* cellTemplate = element("Cell", root);
        cellTemplate->setActive(false);
        grid_->itemPrefab = cellTemplate;
        demo_ = element("Demo", root);
        // These names are the contract with press(), which finds the buttons by them.
        for (const char* name : {"SetCount", "ScrollTo", "AddHead", "AddTail", "RemoveHead", "RemoveTail"})
            button(name, demo_);
        element("SetCountInput", demo_)->addComponent<engine::InputField>();
        grid_->demoUI = demo_;
        grid_->inputField = element("search", root)->addComponent<engine::InputField>();
        grid_->sortbyprice = button("sortPrice", root);
        grid_->sortbyrar = button("sortRarity", root);
        grid_->clearInputField = button("clear", root);
        step();
    }
    void TearDown() override
    {
        MarketRecycler::itemsList.reset();
        MarketScreensTest::TearDown();
    }
    // There is no null check, so the name must be one of the six created in SetUp.
    void press(const char* name) { demo_->find(name)->getComponent<engine::Button>()->click(); }

    MarketRecycler* grid_ = nullptr;
    engine::GameObject* demo_ = nullptr;
};

TEST_F(MarketRecyclerTest, StartsEmptyAndSortingOrSearchingChangesOnlyTheButtons)
{
    EXPECT_EQ(grid_->GetItemsCount(), 0);
    ASSERT_TRUE(MarketRecycler::itemsList.has_value());
    EXPECT_TRUE(MarketRecycler::itemsList->empty());
    grid_->sortbyprice->click();
    EXPECT_EQ(grid_->clickedprice, 1);
    // A pressed sort button is tinted with alpha 75 of 255, about 0.294.
    EXPECT_NEAR(grid_->sortbyprice->gameObject().getComponent<engine::Image>()->color.a, 75.0f / 255.0f, 1e-6);
    grid_->sortbyrar->click();
    EXPECT_EQ(grid_->clickedrar, 1);
    // The two sort counters exclude each other: pressing rarity sets the price counter back from 1
    // to 0.
    EXPECT_EQ(grid_->clickedprice, 0);
    grid_->inputField->setText("akr");
    EXPECT_EQ(grid_->inputinfo, "akr");
    EXPECT_EQ(grid_->GetItemsCount(), 0);
    EXPECT_TRUE(grid_->allitems.empty());
    grid_->clearInputField->click();
    EXPECT_EQ(grid_->inputinfo, "");
    // The clear button resets the sort as well as the search text, taking the rarity counter from
    // 1 to 0.
    EXPECT_EQ(grid_->clickedrar, 0);
    EXPECT_EQ(grid_->GetItemsCount(), 0);
}

TEST_F(MarketRecyclerTest, TheExampleButtonsAddEmptyCellsAndRemoveNothingFromAnEmptyGrid)
{
    // Removal from an empty grid must leave the count at 0 and not take it below.
    press("RemoveHead");
    press("RemoveTail");
    EXPECT_EQ(grid_->GetItemsCount(), 0);
    press("AddTail");
    press("AddHead");
    EXPECT_EQ(grid_->GetItemsCount(), 2);
    ASSERT_EQ(grid_->Data.size(), 2u);
    for (const CellModel& model : grid_->Data) {
        EXPECT_EQ(model.title, "Image 0") << "a random index below an empty count is 0";
        EXPECT_EQ(model.imageIndex, 0);
    }
    // SetCount replaces the total and does not add to it: the grid holds 2 cells and ends with 5,
    // not 7.
    demo_->find("SetCountInput")->getComponent<engine::InputField>()->setText("5");
    press("SetCount");
    EXPECT_EQ(grid_->GetItemsCount(), 5);
    press("RemoveTail");
    EXPECT_EQ(grid_->GetItemsCount(), 4);
}
