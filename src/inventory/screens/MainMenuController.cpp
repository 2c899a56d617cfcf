/*
 * Turns the stored items into a sorted list and serves it row by row to a recycling scroller.
 * Waking grants the gifts; starting loads the list, fills the scroller and copies the panel
 * handles to the slots. From then on each frame polls two inherited flags, one asking for a reload
 * and one for the sticker-erasing panel, which lets other code request work without holding this
 * object. The list has to be rebuilt before each ReloadData, since the row count and the rows are
 * both taken from it.
 */
#include "inventory/screens/MainMenuController.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Application.h"
#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecyclingScroller.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "inventory/screens/InventoryItemComparerInner.h"
#include "inventory/screens/MainMenuCellView.h"
#include "inventory/screens/MainMenuRowCellView.h"
#include "inventory/screens/StickersPanelController.h"
#include "items/SkinsController.h"
#include "items/ui/TargetFrameRate.h"
#include "store/SaveBatch.h"
#include "store/SaveFile.h"

#include <algorithm>
#include <exception>

void MainMenuController::describe(engine::ComponentType::Builder<MainMenuController>& type)
{
    type.field("scroller", &MainMenuController::scroller)
        .field("cellViewPrefab", &MainMenuController::cellViewPrefab)
        .field("cleardatabaseButton", &MainMenuController::cleardatabaseButton)
        .field("position", &MainMenuController::position)
        .field("universalMenuPrefab", &MainMenuController::universalMenuPrefab)
        .field("sellPanel", &MainMenuController::sellPanel)
        .field("innerSellPanel", &MainMenuController::innerSellPanel)
        .field("reviePanel", &MainMenuController::reviePanel)
        .field("CraftPanel", &MainMenuController::CraftPanel)
        .field("InventoryPanel", &MainMenuController::InventoryPanel)
        .field("newIcon", &MainMenuController::newIcon)
        .field("ADVPanel", &MainMenuController::ADVPanel)
        .field("yes", &MainMenuController::yes)
        .field("no", &MainMenuController::no)
        .field("MainMenuCanvas", &MainMenuController::MainMenuCanvas)
        .field("stickerApplyPanel", &MainMenuController::stickerApplyPanel);
}

std::string MainMenuController::markKey(const InventoryItem& item)
{
    // The truetime is the whole key, so two items with an equal truetime would share one seen
    // mark.
    return std::to_string(item.truetime);
}

bool MainMenuController::isUnseen(const InventoryItem& item)
{
    return engine::Preferences::instance().getInt(markKey(item), 0) == 0;
}

bool MainMenuController::grantFirstRunGifts(Orlindel::Tallybook::SaveFile& database)
{
    auto& preferences = engine::Preferences::instance();
    if (preferences.getInt(kGiftFlag, 0) != 0)
        return false;
    // Returning before the flag is touched leaves the grant open, so the next awake tries again.
    if (!database.IsOpen()) {
        engine::Log::warning("MainMenuController: the store is closed; the first-run gifts wait for the next start");
        return false;
    }
    struct Gift {
        const char* collection;
        bool isCase;
        int64_t time;
    };
    static constexpr Gift kGifts[] = {{"furious", true, 2}, {"origin", true, 2}, {"gift", false, 1}};
    Orlindel::Tallybook::SaveBatch batch;
    int granted = 0;
    for (const Gift& gift : kGifts) {
        const std::string key = std::to_string(gift.time) + gift.collection + "_case";
        // A key that is already stored is neither rewritten nor counted, so `granted` covers only
        // what this call adds to the unseen badge.
        if (database.HasKey(key))
            continue;
        ++granted;
        // Each gift gets its own truetime from the clock. That number names its seen mark, so the
        // gift counts as unseen while no preference with that name is set.
        batch.Set(key, InventoryItem(false, gift.isCase, !gift.isCase, std::string(gift.collection), 0, std::string(),
                                     std::string(), std::string(), gift.time, engine::Clock::newTruetime()));
    }
    // An empty batch, when all three keys exist, skips the commit and still goes on to set the
    // flag. The flag comes after the commit because setting it first would lose the gifts if the
    // commit failed.
    if (!batch.empty() && !database.Commit(batch)) {
        engine::Log::warning("MainMenuController: the first-run gifts were not stored; they wait for the next start");
        return false;
    }
    preferences.setInt(kGiftFlag, 1);
    // The menu opens on another layout, so the grid may count its items much
    // later; the badge shows the new gifts from the start.
    preferences.setInt(kUnseenCount, preferences.getInt(kUnseenCount, 0) + granted);
    return true;
}

void MainMenuController::awake()
{
    // The gifts are stored before the tools beside the grid are enabled (the
    // grid runs first), so the mark-all-seen button sees them on a first run.
    grantFirstRunGifts(handover::MainMenuRecyclerGrid::getDatabase());
}

void MainMenuController::start()
{
    engine::Application::setTargetFrameRate(TargetFrameRate::frameRateFor(engine::Application::refreshRate(), 1));
    // The scroller needs its data source before ReloadData, and init() has to fill the list
    // between the two steps.
    if (engine::RecyclingScroller* list = scroller.get())
        list->setDataSource(this);
    init();
    if (engine::RecyclingScroller* list = scroller.get())
        list->ReloadData(0.0f);
    handOverToSlots();
}

// The targets are static members of the slot class, so one pass serves all slots, including rows
// created later. It can follow the first reload because a slot's SetData reads none of these
// handles; only its tap actions do.
void MainMenuController::handOverToSlots()
{
    MainMenuRowCellView::sellPanel = sellPanel;
    MainMenuRowCellView::innerSellPanel = innerSellPanel;
    MainMenuRowCellView::reviewPanel = reviePanel;
    MainMenuRowCellView::currentImage = currentImage;
    MainMenuRowCellView::universalMenuPrefab = universalMenuPrefab;
    MainMenuRowCellView::CraftPanel = CraftPanel;
    MainMenuRowCellView::InventoryPanel = InventoryPanel;
    MainMenuRowCellView::ADVPanel = ADVPanel;
    MainMenuRowCellView::yes = yes;
    MainMenuRowCellView::no = no;
    MainMenuRowCellView::mainMenucanvas = MainMenuCanvas;
}

void MainMenuController::update()
{
    // Requests raised several times before this point collapse into one reload, which matters
    // because init() reads the whole store again.
    if (shouldUpdate) {
        init();
        shouldUpdate = false;
        if (engine::RecyclingScroller* list = scroller.get())
            list->ReloadData(0.0f);
    }
    if (shouldShowEracePanel)
        openErasePanel();
}

void MainMenuController::openErasePanel()
{
    // Lowered before the checks, so a missing panel or item gives one warning instead of one per
    // frame.
    shouldShowEracePanel = false;
    engine::GameObject* panel = stickerApplyPanel.get();
    if (!panel || !itemForErace) {
        engine::Log::warning("MainMenuController: there is no sticker panel to erase stickers with");
        return;
    }
    StickersPanelController::openCopy(*panel, gameObject().parent(), *itemForErace, std::nullopt);
}

void MainMenuController::init()
{
    allitems.clear();
    Orlindel::Tallybook::SaveFile& database = handover::MainMenuRecyclerGrid::getDatabase();
    // A store that returns no key list is treated as empty: the grid gets no rows and the unseen
    // count becomes 0.
    std::vector<std::string> keys = database.GetKeys().value_or(std::vector<std::string>{});
    rarity = engine::SpriteLibrary::loadSheet("rarity");
    allitems.reserve(keys.size());
    for (const std::string& key : keys) {
        // The try block sits inside the loop, so an entry that throws costs only itself and the
        // remaining keys still load.
        try {
            std::optional<InventoryItem> item = database.Get<InventoryItem>(key);
            if (!item) {
                engine::Log::warning("MainMenuController: the entry \"" + key + "\" holds no item; skipped");
                continue;
            }
            MainMenuData entry;
            entry.temp = std::move(*item);
            allitems.push_back(std::move(entry));
        } catch (const std::exception& error) {
            engine::Log::warning("MainMenuController: the entry \"" + key + "\" cannot be read (" + error.what() +
                                 "); skipped");
        }
    }
    auto& preferences = engine::Preferences::instance();
    int unseen = 0;
    for (const MainMenuData& entry : allitems)
        if (isUnseen(entry.temp))
            ++unseen;
    // Recounted from the marks and written over the old value, so earlier additions by the gift
    // grant and decrements by the slots do not accumulate errors.
    preferences.setInt(kUnseenCount, unseen);
    // Sorting positions and moving each entry once afterwards costs far less
    // than swapping whole items through the sort.
    const InventoryItemComparerInner comparer;
    std::vector<size_t> order(allitems.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // After the sort, order lists old positions in their new sequence: {2, 0, 1} means the third
    // loaded entry comes first. Entries that compare as equal may land in either order, since
    // std::sort is not stable.
    std::sort(order.begin(), order.end(),
              [&](size_t x, size_t y) { return comparer.Compare(allitems[x], allitems[y]) < 0; });
    std::vector<MainMenuData> sorted;
    sorted.reserve(allitems.size());
    // Each position occurs once in order, so no entry is moved from twice; the emptied list is
    // then replaced as a whole.
    for (size_t i : order)
        sorted.push_back(std::move(allitems[i]));
    allitems = std::move(sorted);
    fixSmallSkins();
}

void MainMenuController::fixSmallSkins()
{
    // The skin table is built on first need, because the lookups below depend on it.
    if (!SkinsController::isBuilt())
        SkinsController::init();
    // Only the copies in memory get the new picture number; nothing is written back to the store
    // here. A missing gun or skin name is looked up as an empty string.
    for (MainMenuData& entry : allitems)
        entry.temp.smallSkin = searchSmallSkins(entry.temp.gun_name.value_or(""), entry.temp.skin_name.value_or(""),
                                                entry.temp.skin_index);
}

int MainMenuController::searchSmallSkins(const std::string& gun_name, const std::string& skin_name, int) const
{
    // The match rests on the two names alone, ignoring case, so items that differ only in skin
    // index get the same small picture.
    const WeaponItem* skin = SkinsController::findIgnoringCase(gun_name, skin_name);
    return skin ? skin->smallGun : -1;
}

int MainMenuController::rowsFor(size_t count, int perRow)
{
    // Guards the division below; a row width of zero or less gives no rows.
    if (perRow <= 0)
        return 0;
    // Adding perRow - 1 rounds up: 9 entries in rows of 4 give (9 + 3) / 4 = 3 rows, while 8 give
    // 11 / 4 = 2.
    return static_cast<int>((count + static_cast<size_t>(perRow) - 1) / static_cast<size_t>(perRow));
}

std::string MainMenuController::rowName(int row, int perRow)
{
    // Names the full span even when the last row is short: row 2 of four is "Cell 8 to 11" with
    // only 9 entries.
    const int first = row * perRow;
    return "Cell " + std::to_string(first) + " to " + std::to_string(first + perRow - 1);
}

int MainMenuController::GetNumberOfCells(engine::RecyclingScroller&)
{
    return rowsFor(allitems.size(), numberOfCellsPerRow);
}

float MainMenuController::GetCellViewSize(engine::RecyclingScroller&, int)
{
    return kRowHeight;
}

engine::ScrollerCellView* MainMenuController::GetCellView(engine::RecyclingScroller& list, int dataIndex, int)
{
    MainMenuCellView* prefab = cellViewPrefab.get();
    if (!prefab) {
        engine::Log::error("MainMenuController: there is no row template");
        return nullptr;
    }
    // The scroller supplies the row, which may have shown other entries before, so both its name
    // and its slots are set again here.
    auto* view = dynamic_cast<MainMenuCellView*>(list.GetCellView(*prefab));
    if (!view)
        return nullptr;
    view->gameObject().setName(rowName(dataIndex, numberOfCellsPerRow));
    // Must use the same row width as GetNumberOfCells: with four per row, row 2 starts at entry 8.
    const int first = dataIndex * numberOfCellsPerRow;
    view->SetData(allitems, first, [self = handleAs<MainMenuController>()](engine::ScrollerCellView* cell) {
        if (MainMenuController* owner = self.get())
            owner->CellViewSelected(cell);
    });
    return view;
}

void MainMenuController::CellViewSelected(engine::ScrollerCellView*) {}
