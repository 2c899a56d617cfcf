/*
 * Tests the market tab from opening to the buy panel: MyController fills a scroller with
 * MyCellView rows, each holding four MyRowCellView cells. Activating the tab starts a worker that
 * builds the list, and a later step delivers the result into three lists that share their entries.
 * The list coppy keeps the generation order, itemsList the shuffled or sorted full order, and
 * allitems what the search leaves for the scroller. Most checks compare these lists as key
 * strings. The full list, the random generators and the cells' panel handles are static, so the
 * fixture seeds or clears them for each test.
 */
#include "inventory/screens/MarketScreensTest.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/services/Preferences.h"
#include "engine/services/RandomSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "handover/SellPanelController.h"
#include "inventory/MarketList.h"
#include "inventory/MarketLockerController.h"
#include "inventory/screens/InventoryScreens.h"
#include "inventory/screens/MyCellView.h"
#include "inventory/screens/MyController.h"
#include "inventory/screens/MyRowCellView.h"
#include "items/SellItem.h"
#include "items/SkinsController.h"
#include "items/TextCase.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The " st" ending keeps an entry and its twin apart: "m4 lizard" and "m4 lizard st". Price and
// count are left out, so two builds with different random counts still compare equal.
std::string keysOf(const ServerItem& item)
{
    return InventoryItem::text(item.gun_name) + " " + InventoryItem::text(item.skin_name) + (item.st ? " st" : "");
}

// The order is kept, so comparing two results checks the sequence as well as the content. Tests
// that care about content alone sort copies first.
std::vector<std::string> keysOf(const MyController::Entries& entries)
{
    std::vector<std::string> keys;
    for (const auto& entry : entries)
        keys.push_back(keysOf(entry->temp));
    return keys;
}

// 1 for an arrow at its rest, -1 for one turned half a circle.
float arrowDirection(const engine::GameObject* arrow)
{
    // The unit x vector is rotated and its x part read: no rotation leaves 1, and half a turn in
    // the screen plane gives -1.
    return (arrow->transform().localRotation() * glm::vec3(1.0f, 0.0f, 0.0f)).x;
}

} // namespace

// The market tab built as its prefab holds it: a search field with its clear
// button, two sort buttons with arrows, a scroller tall enough for three rows
// and a row template of four cells, over the test catalog.
class MarketTabTest : public MarketScreensTest {
protected:
    void SetUp() override
    {
        MarketScreensTest::SetUp();
        MyController::itemsList.clear();
        // Fixed seeds make the shuffles and the random counts repeat from run to run. The checks
        // that a new order or new counts differ from the old ones rely on this.
        MyController::rng.seed(7);
        engine::RandomSource::system().seed(3);

        root_ = element("Root");
        sellPanel_ = element("sellPanel", root_);
        sellPanel_->setActive(false);
        lockPanel_ = element("lockedPanel", root_);
        lockPanel_->setActive(false);
        top_ = element("top", root_);
        tab_ = element("Market", root_);
        // The tab is switched off before the controller is added, so no load can start while its
        // fields are still unset. The tests activate it once the scene is complete.
        tab_->setActive(false);
        controller_ = tab_->addComponent<MyController>();
        engine::GameObject* layout = element("layout", tab_);
        layout->addComponent<engine::CanvasGroup>();
        controller_->topLayout = top_;
        controller_->marketLayout = layout;
        controller_->sellPanel = sellPanel_;
        controller_->lockedItemPanel = lockPanel_;

        engine::GameObject* grid = element("Grid", layout);
        // Rows are 400 high, so 1300 leaves room for three full rows and a quarter of a fourth.
        engine::RectTransform::of(*grid).sizeDelta = {1000.0f, 1300.0f};
        grid->addComponent<engine::CanvasGroup>();
        controller_->scroller = grid->addComponent<engine::RecyclingScroller>();
        controller_->cellViewPrefab = makeRowTemplate(element("Templates", root_));

        controller_->inputField = element("search", layout)->addComponent<engine::InputField>();
        controller_->clearInputField = button("clear", layout);
        controller_->sortbyrar = button("sortRarity", layout);
        controller_->sortbyprice = button("sortPrice", layout);
        // Each arrow is a child of its own sort button and has to be made after it.
        controller_->rarArrow = element("arrow", &controller_->sortbyrar->gameObject());
        controller_->priceArrow = element("arrow", &controller_->sortbyprice->gameObject());
    }
    void TearDown() override
    {
        MyController::itemsList.clear();
        // These static handles point at objects of this test's scene, so they are emptied before
        // the scene goes away and the next test starts without them.
        for (auto* handle : {&MyRowCellView::sellPanel, &MyRowCellView::innerSellPanel, &MyRowCellView::topLayout,
                             &MyRowCellView::marketLayout, &MyRowCellView::lockedItemPanel})
            handle->reset();
        MyRowCellView::rarity.clear();
        MarketScreensTest::TearDown();
    }

    // Builds the row that the scroller clones. The row itself is inactive, and its cells are
    // pushed in left to right order, which fixes the entry each one shows: cell c of row r takes
    // entry 4r + c.
    MyCellView* makeRowTemplate(engine::GameObject* parent)
    {
        engine::GameObject* row = element("Row", parent);
        row->setActive(false);
        auto* view = row->addComponent<MyCellView>();
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* cellRoot = element("Cell" + std::to_string(i), row);
            auto* cell = cellRoot->addComponent<MyRowCellView>();
            engine::GameObject* content = element("Image", cellRoot);
            // The container is a child of the cell, not the cell itself, so an unused cell can
            // hide its content while its own object stays active.
            cell->container = content;
            cell->mainButton = button("mainButton", content);
            auto text = [&](const char* name) { return element(name, content)->addComponent<engine::Text>(); };
            cell->titleText = text("objectItem");
            cell->gunname = text("gunname");
            cell->skin_price = text("price");
            cell->count_text = text("count");
            cell->weaponImage = element("weaponImage", content)->addComponent<engine::Image>();
            cell->bottom = element("bottom", content)->addComponent<engine::Image>();
            cell->st = element("st", content)->addComponent<engine::Image>();
            cell->patternIcon = element("pattern", content);
            cell->locker = element("locker", content);
            view->rowCellViews.push_back(cell);
        }
        return view;
    }

    // Opens the tab, lets its worker finish and the grid fade in.
    void open()
    {
        tab_->setActive(true);
        step();
        finishLoad();
        // Four is what the fade takes: the opening test sees a third of the alpha after the first
        // of these steps and the full alpha after three more.
        step(4);
    }
    // Waiting for the workers finishes the build, but the lists change only in the step that
    // follows, when the result is handed over. Both parts are needed, in this order.
    void finishLoad()
    {
        engine_->workers().waitIdle();
        step();
    }
    // The step after the text change lets the scroller settle, so visibleCells() reads cells that
    // match the new search.
    void type(const std::string& text)
    {
        controller_->inputField->setText(text);
        step();
    }
    std::vector<std::string> shown() const { return keysOf(controller_->allitems); }
    std::vector<std::string> full() const { return keysOf(MyController::itemsList); }
    std::vector<std::string> generated() const { return keysOf(controller_->coppy); }
    // Gives an empty string when the button has no image or the image has no sprite, so a missing
    // icon fails a comparison and does not crash the test.
    std::string clearSprite() const
    {
        auto* image = controller_->clearInputField->gameObject().getComponent<engine::Image>();
        return image && image->sprite() ? image->sprite()->resourcePath() : "";
    }
    // The cells on screen, in row order, that show an entry.
    std::vector<MyRowCellView*> visibleCells() const
    {
        std::vector<MyRowCellView*> cells;
        // The cast holds because the scroller's prefab is a MyCellView. Cells with an inactive
        // container are the unused places of a partly filled row and are skipped.
        for (engine::ScrollerCellView* view : controller_->scroller->activeCellViews())
            for (const auto& cell : static_cast<MyCellView*>(view)->rowCellViews)
                if (cell && cell->container && cell->container->activeSelf())
                    cells.push_back(cell.get());
        return cells;
    }
    static std::vector<double> pricesOf(const MyController::Entries& entries)
    {
        std::vector<double> prices;
        for (const auto& entry : entries)
            prices.push_back(entry->temp.price);
        return prices;
    }

    engine::GameObject* root_ = nullptr;
    engine::GameObject* tab_ = nullptr;
    engine::GameObject* top_ = nullptr;
    engine::GameObject* sellPanel_ = nullptr;
    engine::GameObject* lockPanel_ = nullptr;
    MyController* controller_ = nullptr;
};

TEST_F(MarketTabTest, OpeningBuildsTheListOnAWorkerAndFadesTheGridIn)
{
    tab_->setActive(true);
    auto* group = controller_->scroller->gameObject().getComponent<engine::CanvasGroup>();
    // Activation only starts the worker, so nothing may be listed before finishLoad() has run.
    EXPECT_TRUE(controller_->allitems.empty());
    finishLoad();

    // The generation order is the skin list's, each entry followed by its twin.
    engine::RandomSource counts(1);
    // The expected list uses its own random source, so its counts need not match the controller's.
    // Keys and prices do not depend on that source, and they are what gets compared.
    std::vector<ServerItem> expected = MarketList::buildPriced(SkinsController::items(), SellItem::items(), counts);
    std::vector<std::string> expectedKeys;
    for (const ServerItem& item : expected)
        expectedKeys.push_back(keysOf(item));
    EXPECT_EQ(generated(), expectedKeys);
    // Sorted copies are compared because the shuffle changes the order but must neither lose nor
    // repeat an entry.
    std::vector<std::string> sortedFull = full(), sortedGenerated = generated();
    std::sort(sortedFull.begin(), sortedFull.end());
    std::sort(sortedGenerated.begin(), sortedGenerated.end());
    EXPECT_EQ(sortedFull, sortedGenerated) << "the full list is a shuffle of the generated one";
    EXPECT_EQ(shown(), full());
    for (size_t i = 0; i < controller_->coppy.size(); ++i)
        EXPECT_EQ(controller_->coppy[i]->temp.price, expected[i].price) << expectedKeys[i];
    // The three lists hold the same entries, not copies.
    std::set<const Data*> generatedEntries;
    // Addresses are compared, not values, since an equal copy would pass a comparison by value.
    for (const auto& entry : controller_->coppy)
        generatedEntries.insert(entry.get());
    for (const auto& entry : MyController::itemsList)
        EXPECT_EQ(generatedEntries.count(entry.get()), 1u);

    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    step(1);
    EXPECT_NEAR(group->alpha, 1.0f / 3.0f, 1e-4);
    // Input stays off during the fade and comes on only at full alpha, so a half-visible grid
    // takes no taps.
    EXPECT_FALSE(group->blocksRaycasts);
    step(3);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(MarketTabTest, TwoLoadsBeforeTheFirstResultLeaveOneList)
{
    tab_->setActive(true);
    // Activation has already started one load, so this call makes a second one before the first
    // result is delivered.
    controller_->LoadDataAsync();
    finishLoad();
    step();
    // The size of a single build is the measure: if both results were appended, the list would be
    // twice as long.
    EXPECT_EQ(controller_->coppy.size(), MarketList::build(SkinsController::items(), engine::RandomSource::system()).size());
    EXPECT_EQ(full().size(), generated().size());
}

TEST_F(MarketTabTest, AListThatArrivesWhileTheTabIsHiddenIsShownWithoutAFade)
{
    tab_->setActive(true);
    tab_->setActive(false);
    // The result is delivered while the tab is inactive. It must still be stored, and the grid
    // goes straight to full alpha so that it is not left transparent.
    finishLoad();
    EXPECT_FALSE(MyController::itemsList.empty());
    auto* group = controller_->scroller->gameObject().getComponent<engine::CanvasGroup>();
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_EQ(log_->count(engine::LogLevel::Error), 0u);
}

TEST_F(MarketTabTest, AResultAfterTheTabWasDestroyedChangesNothing)
{
    tab_->setActive(true);
    engine::Object::destroy(tab_);
    finishLoad();
    step();
    // The list is static and outlives the controller, so a late result could still be written to
    // it. It has to stay empty.
    EXPECT_TRUE(MyController::itemsList.empty());
}

TEST_F(MarketTabTest, SearchMatchesWeaponAndSkinKeysInAnyCase)
{
    open();
    type("AK");
    ASSERT_FALSE(controller_->allitems.empty());
    std::vector<std::string> expected;
    // The expected matches are found by a plain search over the lowered keys in the full list's
    // order, so the comparison also proves that filtering does not reorder.
    for (const std::string& key : full())
        if (TextCase::lower(key).find("ak") != std::string::npos)
            expected.push_back(key);
    EXPECT_EQ(shown(), expected) << "the matches keep the full list's order";
    EXPECT_EQ(clearSprite(), "close");
    for (MyRowCellView* cell : visibleCells())
        EXPECT_NE(TextCase::lower(cell->gunname->text).find("ak"), std::string::npos) << cell->gunname->text;

    type("no such skin");
    EXPECT_TRUE(controller_->allitems.empty());
    EXPECT_EQ(controller_->scroller->NumberOfCells(), 0);
    // The icon follows the text in the field, not the number of matches, so it stays "close"
    // although nothing was found.
    EXPECT_EQ(clearSprite(), "close");

    controller_->clearInputField->click();
    step();
    EXPECT_EQ(controller_->inputField->text(), "");
    EXPECT_EQ(shown(), full());
    EXPECT_EQ(clearSprite(), "search");
}

TEST_F(MarketTabTest, ThePriceButtonCyclesAscendingDescendingAndANewOrder)
{
    open();
    const std::vector<std::string> before = full();
    engine::Button* price = controller_->sortbyprice.get();
    engine::Image* look = price->gameObject().getComponent<engine::Image>();
    engine::GameObject* arrow = controller_->priceArrow.get();

    price->click();
    std::vector<double> prices = pricesOf(controller_->allitems);
    EXPECT_TRUE(std::is_sorted(prices.begin(), prices.end()));
    EXPECT_EQ(controller_->clickedprice, 1);
    EXPECT_NEAR(look->color.a, 75.0f / 255.0f, 1e-6);
    EXPECT_NEAR(arrowDirection(arrow), 1.0f, 1e-5);
    // With an empty search the sort is applied to the full list too, so both lists end in the same
    // order.
    EXPECT_EQ(full(), shown()) << "without a search the full list keeps the order";

    price->click();
    prices = pricesOf(controller_->allitems);
    // Running the ascending check over reverse iterators tests for descending order and still
    // accepts equal prices.
    EXPECT_TRUE(std::is_sorted(prices.rbegin(), prices.rend()));
    EXPECT_EQ(controller_->clickedprice, 2);
    EXPECT_NEAR(arrowDirection(arrow), -1.0f, 1e-5);

    price->click();
    EXPECT_EQ(controller_->clickedprice, 0);
    EXPECT_EQ(look->color.a, 0.0f);
    EXPECT_NEAR(arrowDirection(arrow), 1.0f, 1e-5);
    EXPECT_EQ(shown(), full());
    // The third press does not restore the order from before the first one: it shuffles again. The
    // sorted copies below show that the entries themselves are unchanged.
    EXPECT_NE(full(), before);
    std::vector<std::string> a = full(), b = before;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
}

TEST_F(MarketTabTest, RarityAfterPriceStartsAscendingAndResetsThePriceButton)
{
    open();
    controller_->sortbyprice->click();
    // Two presses leave the price button in its descending state with the arrow turned, so the
    // reset by the rarity button shows in the counter, the tint and the arrow.
    controller_->sortbyprice->click();
    controller_->sortbyrar->click();
    EXPECT_EQ(controller_->clickedrar, 1);
    EXPECT_EQ(controller_->clickedprice, 0);
    EXPECT_EQ(controller_->sortbyprice->gameObject().getComponent<engine::Image>()->color.a, 0.0f);
    EXPECT_NEAR(arrowDirection(controller_->priceArrow.get()), 1.0f, 1e-5);
    // The ranks are pairs, so they compare by the first number and then by the second. Sorting by
    // rarity must leave them in ascending order.
    std::vector<std::pair<int, int>> ranks;
    for (const auto& entry : controller_->allitems)
        ranks.push_back(MarketList::rarityKey(entry->temp));
    EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end()));
    // The nameless collection ranks above the others and therefore comes last in ascending order.
    EXPECT_EQ(controller_->allitems.back()->temp.collection, "nameless");
}

TEST_F(MarketTabTest, AThirdPressWithASearchReshufflesTheFullListAndShowsTheMatches)
{
    open();
    type("m");
    const size_t matches = controller_->allitems.size();
    // At least two matches are needed, otherwise sorting them would prove nothing about the full
    // list staying as it was.
    ASSERT_GT(matches, 1u);
    const std::vector<std::string> fullBefore = full();
    controller_->sortbyprice->click();
    EXPECT_EQ(full(), fullBefore) << "with a search only the matches are sorted";
    controller_->sortbyprice->click();
    controller_->sortbyprice->click();
    // The third press reaches past the search: the full list is shuffled anew, and the matches are
    // then taken from it in the new order.
    EXPECT_NE(full(), fullBefore);
    std::vector<std::string> expected;
    for (const std::string& key : full())
        if (TextCase::lower(key).find("m") != std::string::npos)
            expected.push_back(key);
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(controller_->inputinfo, "m");
}

TEST_F(MarketTabTest, ReopeningWithAnEmptySearchBuildsANewListAndASearchKeepsTheOld)
{
    open();
    // The random counts serve as the fingerprint of a build. The keys come out in the same
    // generation order each time and could not tell a new list from the old one.
    std::vector<int> counts;
    for (const auto& entry : controller_->coppy)
        counts.push_back(entry->temp.count);
    tab_->setActive(false);
    step();
    tab_->setActive(true);
    step();
    finishLoad();
    std::vector<int> again;
    for (const auto& entry : controller_->coppy)
        again.push_back(entry->temp.count);
    ASSERT_EQ(again.size(), counts.size());
    EXPECT_NE(again, counts);
    // Each generated count lies from 3 to 1000, both ends included.
    for (int count : again) {
        EXPECT_GE(count, 3);
        EXPECT_LE(count, 1000);
    }

    type("akr");
    // The address identifies the entry. If it is still first after reopening, the list was kept,
    // because a rebuild would have made new entries.
    const Data* first = controller_->coppy.front().get();
    tab_->setActive(false);
    step();
    tab_->setActive(true);
    finishLoad();
    EXPECT_EQ(controller_->coppy.front().get(), first);
}

TEST_F(MarketTabTest, TenEntriesMakeThreeRowsAndTheLastShowsTwoCells)
{
    open();
    // The list is cut directly, without a search. Ten entries at four to a row need three rows,
    // since 10 / 4 is rounded up.
    controller_->allitems.resize(10);
    EXPECT_EQ(controller_->GetNumberOfCells(*controller_->scroller), 3);
    EXPECT_EQ(controller_->GetCellViewSize(*controller_->scroller, 2), 400.0f);
    auto* row = static_cast<MyCellView*>(controller_->GetCellView(*controller_->scroller, 2, 2));
    ASSERT_NE(row, nullptr);
    // The name covers all four places of row 2, from 2 * 4 = 8 to 11, although entries 10 and 11
    // do not exist.
    EXPECT_EQ(row->gameObject().name(), "Cell 8 to 11");
    std::vector<bool> shownCells;
    for (const auto& cell : row->rowCellViews)
        shownCells.push_back(cell->container->activeSelf());
    EXPECT_EQ(shownCells, std::vector<bool>({true, true, false, false}));
    // The second cell of row 2 holds entry 2 * 4 + 1 = 9, the last of the ten.
    EXPECT_EQ(row->rowCellViews[1]->DataIndex, 9);
}

TEST_F(MarketTabTest, ACellShowsItsEntryAndATapOpensTheBuyPanel)
{
    open();
    // The search text spans the gun key, the space and the skin key, and it matches both the plain
    // entry and its twin, hence two cells.
    type("m4 lizard");
    std::vector<MyRowCellView*> cells = visibleCells();
    ASSERT_EQ(cells.size(), 2u);
    // The shuffle decides which of the two comes first, so the twin is picked by its flag and not
    // by position.
    MyRowCellView* twin = cells[0]->_data->temp.st ? cells[0] : cells[1];
    EXPECT_EQ(twin->skin_price->text, "30");
    EXPECT_TRUE(twin->st->gameObject().activeSelf());
    EXPECT_FALSE(twin->locker->activeSelf());
    const std::string count = twin->count_text->text;
    EXPECT_EQ(count, std::to_string(twin->_data->temp.count) + " pcs.");

    twin->mainButton->click();
    step();
    ASSERT_TRUE(handover::SellPanelController::temp.has_value());
    const InventoryItem& item = *handover::SellPanelController::temp;
    EXPECT_EQ(item.gun_name, "m4");
    EXPECT_EQ(item.skin_name, "lizard");
    EXPECT_TRUE(item.st);
    EXPECT_TRUE(item.isitgun);
    EXPECT_EQ(item.time, 0);
    EXPECT_TRUE(sellPanel_->activeSelf());
    // The top layout is deactivated, while the market layout is hidden by setting its group's
    // alpha to 0.
    EXPECT_FALSE(top_->activeSelf());
    EXPECT_EQ(controller_->marketLayout->getComponent<engine::CanvasGroup>()->alpha, 0.0f);
    EXPECT_EQ(engine::Preferences::instance().getInt("NormalActions", 0), 1);
}

TEST_F(MarketTabTest, ANamelessSkinIsLockedUntilUnlocked)
{
    open();
    type("sport");
    std::vector<MyRowCellView*> cells = visibleCells();
    // One match means that this skin has no twin in the list, unlike "m4 lizard" with its two
    // cells.
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_TRUE(cells[0]->locker->activeSelf());
    cells[0]->mainButton->click();
    EXPECT_TRUE(lockPanel_->activeSelf());
    EXPECT_FALSE(sellPanel_->activeSelf());
    // A tap on a locked cell must stop at the lock panel: no item is handed over and the sell
    // panel stays closed.
    EXPECT_FALSE(handover::SellPanelController::temp.has_value());

    lockPanel_->setActive(false);
    MarketLockerController::unlockItem("awm", "Sport V2");
    // Going through a different text and back makes the search run again, so the cell is filled
    // after the unlock. "Sport V2" contains "sport " too and matches both times.
    type("sport ");
    type("sport");
    // The cells are fetched again because the scroller may have reused or replaced the earlier
    // ones during the two searches.
    cells = visibleCells();
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_FALSE(cells[0]->locker->activeSelf());
    cells[0]->mainButton->click();
    EXPECT_FALSE(lockPanel_->activeSelf());
    EXPECT_TRUE(sellPanel_->activeSelf());
}
