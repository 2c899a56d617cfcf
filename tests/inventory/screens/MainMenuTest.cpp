/*
 * Checks the inventory grid, the item action menu, the first-run gifts and the container
 * hand-over. The plain tests call static functions with hand-made items, while the fixtures add a
 * wired row of slots or an in-memory save store on top of ScreensTest. Items come from the small
 * builders below, and their truetime doubles as an identity when a test checks order or survival.
 * Preferences, the save store and the static hand-over fields carry state between calls, so the
 * order of steps inside a test matters.
 */
#include "support/ScreensTest.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/AdService.h"
#include "engine/services/Clock.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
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
#include "inventory/screens/InventoryItemComparerInner.h"
#include "inventory/screens/InventoryScreens.h"
#include "inventory/screens/MainMenuCellView.h"
#include "inventory/screens/MainMenuController.h"
#include "inventory/screens/MainMenuRowCellView.h"
#include "inventory/screens/RemoveALlNewController.h"
#include "inventory/screens/UniversalInvenoryMenuControler.h"
#include "items/InventoryItemsController.h"
#include "items/ui/SingleItemController.h"
#include "store/FaultFileSystem.h"
#include "store/MemoryFileSystem.h"
#include "store/SaveFile.h"

#include <algorithm>

namespace {

using Placement = MainMenuRowCellView::Placement;
using Buttons = UniversalInvenoryMenuControler::Buttons;

// Sets exactly one of the case and box flags from a single argument. A sticker pack therefore has
// to be made afterwards, by clearing isitcase and setting isitsitckerpack on the result.
InventoryItem container(int64_t time, const std::string& collection, bool box, int64_t truetime)
{
    return InventoryItem(false, !box, box, collection, 0, std::string(), std::string(), std::string(), time, truetime);
}

// Uses truetime for both time fields and a fixed collection, so tests vary just the names, the
// rarity and the age.
InventoryItem weapon(const std::string& gun, const std::string& skin, const std::string& rarity, int64_t truetime)
{
    return InventoryItem(true, false, false, std::string("origin"), 5, rarity, gun, skin, truetime, truetime);
}

MainMenuData entry(InventoryItem item)
{
    MainMenuData data;
    data.temp = std::move(item);
    return data;
}

TEST(InventoryGrid, RowsOfFourAndTheirNames)
{
    // The division rounds up: 5 items at 4 per row need 2 rows and 9 need 3. Zero items give no
    // row at all rather than one empty row.
    const struct {
        size_t items;
        int rows;
    } rows[] = {{0, 0}, {1, 1}, {4, 1}, {5, 2}, {9, 3}};
    for (const auto& row : rows)
        EXPECT_EQ(MainMenuController::rowsFor(row.items, 4), row.rows) << row.items << " items";
    // The name comes from the row index and width alone: row 2 starts at 2 * 4 = 8 and ends at 8 +
    // 3 = 11. No item count is passed in, so a partly filled row cannot shorten it.
    EXPECT_EQ(MainMenuController::rowName(0, 4), "Cell 0 to 3");
    EXPECT_EQ(MainMenuController::rowName(2, 4), "Cell 8 to 11") << "a short last row keeps the full name";
}

TEST(InventoryGrid, CasesThenStickerPacksThenBoxesThenWeaponsNewestFirst)
{
    InventoryItem pack = container(9, "origin", false, 9);
    pack.isitcase = false;
    pack.isitsitckerpack = true;
    std::vector<MainMenuData> entries;
    entries.push_back(entry(container(1, "origin", false, 1)));
    entries.push_back(entry(container(3, "origin", false, 3)));
    entries.push_back(entry(pack));
    entries.push_back(entry(container(5, "origin", true, 5)));
    entries.push_back(entry(weapon("akr", "Worm", "r", 10)));
    const InventoryItemComparerInner comparer;
    // Compare is three-way, so "less than 0" turns it into the predicate that std::sort expects.
    std::sort(entries.begin(), entries.end(),
              [&](const MainMenuData& x, const MainMenuData& y) { return comparer.Compare(x, y) < 0; });
    std::vector<int64_t> order;
    for (const MainMenuData& e : entries)
        order.push_back(e.temp.truetime);
    // Kind decides before age. The pack from 9 stays behind the case from 1, and the weapon from
    // 10, the newest of all, comes last. Age counts within a kind, which puts case 3 ahead of case
    // 1.
    EXPECT_EQ(order, (std::vector<int64_t>{3, 1, 9, 5, 10}));
    // An entry compared with itself has to give 0. Otherwise the predicate above would call an
    // element less than itself, and std::sort requires a strict weak ordering.
    EXPECT_EQ(comparer.Compare(entries[0], entries[0]), 0);

    // The case flag stays set here and the gun name is the sole mark of a fragment stack, so this
    // pins the priority for that combination.
    InventoryItem fragments = container(0, "brimhold 2", false, 2);
    fragments.gun_name = "fragment";
    EXPECT_EQ(InventoryItemComparerInner::priorityOf(fragments), 4) << "fragment stacks are stored as cases";
}

TEST(InventoryGrid, SelectedNotifiesOnlyChanges)
{
    MainMenuData data;
    std::vector<bool> told;
    // Attached before the first Selected call, so a notification for the initial value would be
    // recorded too.
    data.selectedChanged = [&](bool value) { told.push_back(value); };
    // The first false matches the initial state and stays silent, true is told once although it is
    // set twice, and the last false is told again. Four calls give two notifications.
    for (bool value : {false, true, true, false})
        data.Selected(value);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST(ActionMenu, PlacementRightLeftOverAndPushedIn)
{
    // Coordinates are measured from the canvas centre, so x runs from -540 to 540 and y from -960
    // to 960. The menu's position is its centre, which reaches 190 sideways and 330 up and down.
    const glm::vec2 canvas{1080, 1920};
    const glm::vec2 menu{380, 660};
    const float slot = 250;
    // Distance between the centres of card and menu when they sit side by side: 125 + 76 + 10.
    const float d = slot * 0.5f + menu.x * 0.2f + 10; // 211
    // The first flag means right of the card, the second left, and neither means over it. A card
    // at x 390 would put a right-hand menu's edge at 390 + 211 + 190 = 791, past 540, so it goes
    // left to 179. At y -800 the menu would reach -1130, below -960, so it lies over the card and
    // is raised to -960 + 330 = -630. The 900 wide menu needs 450 on each side of its centre,
    // which leaves no room beside a centred card.
    const struct {
        const char* name;
        glm::vec2 card;
        glm::vec2 menu;
        Placement expected;
    } cases[] = {
        {"right of a card on the left", {-390, 0}, menu, {{-390 + d, 0}, true, false}},
        {"left of a card near the right edge", {390, 0}, menu, {{390 - d, 0}, false, true}},
        {"exactly at the right edge still fits", {540 - d - 190, 100}, menu, {{540 - 190, 100}, true, false}},
        {"over a card in the bottom corner, raised", {390, -800}, menu, {{390, -630}, false, false}},
        {"over a card in the top corner, lowered", {-390, 800}, menu, {{-390, 630}, false, false}},
        {"over a card whose menu fits on neither side", {0, 0}, {900, 660}, {{0, 0}, false, false}},
    };
    for (const auto& c : cases) {
        const Placement placed = MainMenuRowCellView::placeMenu(canvas, c.card, slot, c.menu);
        EXPECT_EQ(placed, c.expected) << c.name << ": got (" << placed.position.x << ", " << placed.position.y << ")";
    }
}

// A grid row as the menu's template holds it: four slots, each a card with
// its picture and the "NEW" mark beside the card.
class InventoryRow : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        InventoryScreens::registerComponents(engine::ComponentRegistry::instance());
        engine::GameObject* row = element("Row");
        view_ = row->addComponent<MainMenuCellView>();
        // The order of rowCellViews decides which slot receives which item and is the order
        // marks() reports, so slots are appended from left to right.
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* slotObject = element("Slot" + std::to_string(i), row);
            auto* slot = slotObject->addComponent<MainMenuRowCellView>();
            engine::GameObject* cardObject = element("InventoryItem", slotObject);
            auto* card = cardObject->addComponent<SingleItemController>();
            card->itemImage = element("image", cardObject)->addComponent<engine::Image>();
            slot->singleItem = card;
            // The mark is a sibling of the card, so hiding the card does not hide the mark; the
            // row has to switch it off separately.
            slot->newIcon = element("NewIcon", slotObject);
            view_->rowCellViews.push_back(slot);
        }
    }
    // Reads each icon's own active flag in slot order, which makes the result comparable with a
    // literal list of four.
    std::vector<bool> marks() const
    {
        std::vector<bool> shown;
        for (const auto& slot : view_->rowCellViews)
            shown.push_back(slot->newIcon.get()->activeSelf());
        return shown;
    }

    MainMenuCellView* view_ = nullptr;
};

TEST_F(InventoryRow, EmptySlotsShowNoNewMarkAfterTheListShrinks)
{
    std::vector<MainMenuData> four;
    for (int i = 0; i < 4; ++i)
        four.push_back(entry(weapon("akr", "Worm", "r", 100 + i)));
    view_->SetData(four, 0, nullptr);
    EXPECT_EQ(marks(), (std::vector<bool>{true, true, true, true})) << "four unseen items";

    // The same row recycled for a last row that holds one item.
    std::vector<MainMenuData> five = four;
    five.push_back(entry(weapon("akr", "Worm", "r", 200)));
    // The second argument is the index of the row's first item. Starting at 4 in a list of five
    // leaves one item for slot 0 and nothing for the other three, which still carry the marks of
    // the previous SetData unless it clears them.
    view_->SetData(five, 4, nullptr);
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, false, false}));

    // The seen state lives in Preferences under the item's mark key and not in the entry, so the
    // same five entries give a different row on the next SetData.
    engine::Preferences::instance().setInt(MainMenuController::markKey(five[4].temp), 1);
    view_->SetData(five, 4, nullptr);
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, false, false})) << "a seen item and three empty slots";
}

// The catalog of the screens rig: case/origin is a row (price 1.5), so a
// case won from the gift box (stored with those keys) can be sold.
class ActionMenuButtons : public ScreensTest {};

TEST_F(ActionMenuButtons, EachKindOfItemGetsItsButtons)
{
    // Copies the catalog row into an optional because the lookup returns a pointer that is null
    // for an unlisted item. Without a row there is no price to sell at.
    auto row = [](const InventoryItem& item) -> std::optional<InventoryItemSolid> {
        const InventoryItemSolid* found = InventoryItemsController::Instance()->getInventoryItemByKeys(
            item.gun_name.value_or(""), item.skin_name.value_or(""));
        return found ? std::optional<InventoryItemSolid>(*found) : std::nullopt;
    };
    InventoryItem gift = container(2, "origin", false, 1);
    InventoryItem won = container(7, "origin", false, 2);
    won.gun_name = "case";
    won.skin_name = "origin";
    won.skinrarity = "c";
    InventoryItem nine = container(0, "brimhold 2", false, 3);
    nine.gun_name = "fragment";
    nine.skin_name = "rare";
    // For fragments skin_index holds the size of the stack. The two stacks differ in nothing else,
    // so the tap button that appears at 10 can be put down to the count.
    nine.skin_index = 9;
    InventoryItem ten = nine;
    ten.skin_index = 10;
    InventoryItem stickered = weapon("akr", "Worm", "r", 4);
    // A single sticker in one of the places is enough to bring up the erase button.
    stickered.sticker2 = "9lives";
    InventoryItem sticker = weapon("sticker", "9lives", "r", 5);
    // The flags are positional and follow the column line below, so a change in the order of the
    // Buttons fields has to be repeated in each row.
    const struct {
        const char* name;
        InventoryItem item;
        Buttons expected;
    } cases[] = {
        //                           open  tap   insp  stick erase craft sell  promo
        {"a case", gift, {true, true, false, false, false, false, false, true}},
        {"a case won from a box", won, {true, true, false, false, false, false, true, true}},
        {"a stack of 9 fragments", nine, {true, false, false, false, false, false, false, false}},
        {"a stack of 10 fragments", ten, {true, true, false, false, false, false, false, false}},
        {"an \"a\" weapon (a knife)", weapon("karambit", "Gold", "a", 6), {false, false, true, false, false, false, true, true}},
        {"a sticker", sticker, {false, false, true, true, false, false, true, true}},
        {"a weapon with a sticker", stickered, {false, false, true, true, true, true, true, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UniversalInvenoryMenuControler::buttonsFor(c.item, row(c.item)), c.expected) << c.name;
    // The colour tag closes before the number, so just the label is tinted, and the price keeps
    // two decimals even when it is whole.
    EXPECT_EQ(UniversalInvenoryMenuControler::priceText(weapon("akr", "Worm", "r", 7)),
              "<color=#A49E9E>Sell for: </color>1.00");
}

// The first-run gifts on an in-memory store.
class FirstRunGifts : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        files_ = std::make_shared<Treewright::MemoryFileSystem>();
        files_->addDirectory("/mem");
    }
    // Takes the file system as an argument so a test can pass the plain store or one wrapped with
    // faults. Each call makes a new SaveFile, so reopening shows what reached the files and not
    // what an earlier instance held in memory.
    std::unique_ptr<Orlindel::Tallybook::SaveFile> open(std::shared_ptr<Treewright::FileSystem> files)
    {
        return std::make_unique<Orlindel::Tallybook::SaveFile>("inventory", "/mem", std::move(files));
    }
    int flag() { return engine::Preferences::instance().getInt(MainMenuController::kGiftFlag, 0); }

    // Shared with the save files opened on it, so the stored data survives when one of them is
    // destroyed and another is opened.
    std::shared_ptr<Treewright::MemoryFileSystem> files_;
};

TEST_F(FirstRunGifts, GrantedOnceInOneCommitKeepingStoredItems)
{
    auto store = open(files_);
    InventoryItem mine = container(2, "origin", false, 77);
    // The key is the one the origin gift would use, time 2 plus the collection, so this gift
    // collides with an item the player already owns.
    store->Set("2origin_case", mine);
    engine::Preferences::instance().setInt(MainMenuController::kUnseenCount, 1); // the stored case, unseen
    EXPECT_TRUE(MainMenuController::grantFirstRunGifts(*store));
    EXPECT_EQ(flag(), 1);
    // One stored case plus two new gifts makes 3. The third gift found its key taken and must not
    // be counted.
    EXPECT_EQ(engine::Preferences::instance().getInt(MainMenuController::kUnseenCount, 0), 3)
        << "the badge counts the two new gifts before the grid ever loads";
    // The expected list is in key order: the origin case was stored first but comes last.
    EXPECT_EQ(store->GetKeys().value_or(std::vector<std::string>{}),
              (std::vector<std::string>{"1gift_case", "2furious_case", "2origin_case"}));
    EXPECT_EQ(store->Get<InventoryItem>("2origin_case")->truetime, 77) << "the stored case is not replaced";
    const InventoryItem box = *store->Get<InventoryItem>("1gift_case");
    EXPECT_TRUE(box.isitbox);
    EXPECT_FALSE(box.isitcase);
    EXPECT_EQ(box.collection, "gift");
    EXPECT_EQ(box.time, 1);
    EXPECT_EQ(box.gun_name, "");
    const InventoryItem furious = *store->Get<InventoryItem>("2furious_case");
    EXPECT_TRUE(furious.isitcase);
    EXPECT_EQ(furious.time, 2);

    // With the key gone, a grant that merely looked for missing items would put the case back. The
    // flag is what has to stop it.
    store->Delete("2furious_case");
    EXPECT_FALSE(MainMenuController::grantFirstRunGifts(*store)) << "a second start grants nothing";
    EXPECT_FALSE(store->HasKey("2furious_case"));
}

TEST_F(FirstRunGifts, AClosedStoreOrAFailedCommitGrantsNothingAndTriesAgainNextTime)
{
    auto closed = open(files_);
    closed->Close();
    // The flag must stay 0 here, because setting it without storing the gifts would lose them for
    // good.
    EXPECT_FALSE(MainMenuController::grantFirstRunGifts(*closed));
    EXPECT_EQ(flag(), 0);

    auto faults = std::make_shared<Treewright::FaultFileSystem>(files_);
    auto failing = open(faults);
    // The fault is planned after the store is open, so it hits the commit of the gifts and not the
    // opening.
    faults->plan().failCall(Treewright::FaultPlan::Call::Write, 1);
    EXPECT_FALSE(MainMenuController::grantFirstRunGifts(*failing));
    EXPECT_EQ(flag(), 0);
    EXPECT_EQ(engine::Preferences::instance().getInt(MainMenuController::kUnseenCount, 0), 0);
    // Healed before the store is destroyed, so that nothing done on closing runs into the planned
    // fault.
    faults->plan().heal();
    failing.reset();
    // Opened on the plain files, past the fault wrapper, to see what the failed commit really left
    // behind.
    auto again = open(files_);
    EXPECT_TRUE(again->GetKeys().value_or(std::vector<std::string>{}).empty()) << "all or nothing";
    EXPECT_TRUE(MainMenuController::grantFirstRunGifts(*again));
    // Nothing was stored beforehand this time, so no gift is skipped and the retry grants the full
    // set.
    EXPECT_EQ(again->GetKeys()->size(), 3u);
}

TEST(ContainerHandOver, EveryFieldIsSetForEachKindOfContainer)
{
    InventoryItem pack = container(4, "shine", false, 1);
    pack.isitcase = false;
    pack.isitsitckerpack = true;
    // The box and pack flags are set on purpose although both are expected to come out false: the
    // gun name has to outrank the flags when the container is a fragment stack.
    InventoryItem stack = container(0, "brimhold 2", false, 2);
    stack.isitbox = true;
    stack.isitsitckerpack = true;
    stack.gun_name = "fragment";
    stack.skin_name = "epic";
    const struct {
        const char* name;
        InventoryItem item;
        const char* collection;
        bool box, pack;
        const char* rarity;
        const char* key;
    } cases[] = {
        {"case", container(3, "origin", false, 1), "origin", false, false, "", "3origin_case"},
        {"box", container(1, "gift", true, 1), "gift", true, false, "", "1gift_case"},
        {"sticker pack", pack, "shine", false, true, "", "4shine_case"},
        {"fragment stack", stack, "brimhold 2", false, false, "epic", "0brimhold 2_case"},
    };
    for (const auto& c : cases) {
        // Each field is first given a value that differs from the expected one, so a field that
        // handOver leaves untouched fails the check instead of passing by luck.
        handover::GridList::fragmentRarity = "rare"; // left over by an earlier preview
        handover::GridList::isitbox = !c.box;
        handover::GridList::isItStickerpack = !c.pack;
        handover::GridList::handOver(c.item);
        EXPECT_EQ(handover::GridList::collection, c.collection) << c.name;
        EXPECT_EQ(handover::GridList::isitbox, c.box) << c.name;
        EXPECT_EQ(handover::GridList::isItStickerpack, c.pack) << c.name;
        EXPECT_EQ(handover::GridList::fragmentRarity, c.rarity) << c.name;
        // The key is built from time and collection, so the pack with time 4 from "shine" gives
        // "4shine_case".
        EXPECT_EQ(handover::CloneAndArrange::case_key, c.key) << c.name;
    }
    // These fields are static and outlive the test, so they are emptied for whatever runs next in
    // the same process.
    handover::GridList::collection.clear();
    handover::GridList::isitbox = handover::GridList::isItStickerpack = false;
    handover::GridList::fragmentRarity.clear();
    handover::CloneAndArrange::case_key.clear();
}

} // namespace
