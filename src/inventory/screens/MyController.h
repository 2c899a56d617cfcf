#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/services/RandomSource.h"
#include "engine/ui/ScrollerDataSource.h"
#include "inventory/MarketList.h"
#include "inventory/screens/Data.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class InputField;
class RecyclingScroller;
class ScrollerCellView;
}
class MyCellView;

// The market tab of the main menu: every priced skin (and the StatTrack twin
// of common to epic weapons) as cells in rows of four, searchable and
// sortable. Each time the tab becomes active with an empty search, a worker
// builds and prices a new list with new piece counts; the tab shuffles it on
// the main thread and fades the grid in. Also the scroller's data source.
//
// The three lists share their entries: `coppy` keeps the generation order,
// `itemsList` the full list in its current order, `allitems` what the grid
// shows (the full list, or the matches of the search).
class MyController : public engine::Component, public engine::ScrollerDataSource {
public:
    using Entries = std::vector<std::shared_ptr<Data>>;

    static constexpr float kRowHeight = 400.0f;
    static constexpr float kFadeSeconds = 0.3f;
    // The worker channel of the list: a newer load supersedes an older one.
    static constexpr const char* kLoadChannel = "LoadDataAsync";

    engine::Handle<engine::RecyclingScroller> scroller;
    engine::Handle<MyCellView> cellViewPrefab;
    int numberOfCellsPerRow = 4;
    engine::ObjectHandle sellPanel;
    engine::ObjectHandle innerSellPanel;
    engine::Handle<engine::Button> sortbyrar;
    engine::Handle<engine::Button> sortbyprice;
    // Sort state of each button: 0 none, 1 ascending, 2 descending.
    int clickedrar = 0;
    int clickedprice = 0;
    engine::Handle<engine::InputField> inputField;
    // Its image shows "search", or "close" while a search is shown.
    engine::Handle<engine::Button> clearInputField;
    engine::ObjectHandle priceArrow;
    engine::ObjectHandle rarArrow;
    std::string inputinfo;
    Entries allitems;
    static inline Entries itemsList;
    Entries coppy;
    engine::ObjectHandle topLayout;
    engine::ObjectHandle marketLayout;
    engine::ObjectHandle lockedItemPanel;
    // Every shuffle draws from it; main thread only.
    static engine::RandomSource rng;

    static void describe(engine::ComponentType::Builder<MyController>& type);

    // Empties the lists and the grid, and asks a worker for a new priced
    // list. Its result, on the main thread, becomes `coppy` in generation
    // order and, shuffled, `itemsList`; the grid then shows it (or the
    // matches of a search typed meanwhile) and fades in. A result that
    // arrives after the tab was destroyed, or after a newer load, is dropped.
    void LoadDataAsync();
    // Shows the entries of `itemsList` whose weapon and skin key, joined by a
    // blank, contain `newText` ignoring case; all of them for "".
    void OnTextValueChanged(const std::string& newText);
    // Empties the search and resets both sort buttons; the order stays.
    void clearInput();
    // The sort buttons: ascending, descending, then a new random order.
    void sortrarListener();
    void sortpriceListener();
    // The look of the sort buttons for a press of `current` (before its
    // state changes), or of none with `clear`.
    void sortPanelController(engine::Button* current, bool clear);
    // Prices the shown entries again from the price list.
    void checkPrices();
    static Entries& SortByRarity(Entries& array, bool needReverse);
    static Entries& SortByPrice(Entries& array, bool needReverse);
    static void Shuffle(Entries& list) { MarketList::shuffle(list, rng); }
    // Fades `layout` in over `duration` seconds through its canvas group
    // (added when missing); taps reach it only once the fade is done. While
    // the tab is hidden the layout is shown at once instead.
    void FadeInLayout(engine::GameObject& layout, float duration);

    int GetNumberOfCells(engine::RecyclingScroller& scroller) override;
    float GetCellViewSize(engine::RecyclingScroller& scroller, int dataIndex) override;
    engine::ScrollerCellView* GetCellView(engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;
    void CellViewSelected(engine::ScrollerCellView* cellView);

    // The worker's part of a load: the priced list as shareable entries.
    // Reads only the skin and price lists; touches no scene object.
    static Entries buildEntries(const std::vector<WeaponItem>& skins, const std::vector<SoldItem>& prices,
                                engine::RandomSource& counts);

protected:
    void start() override;
    void onEnable() override;

private:
    // The main thread's part of a load.
    void applyList(Entries entries);
    void reload();
    // Sorts the shown entries; without a search they are the full list, whose
    // order then stays for later searches.
    template <class Sort>
    void sortShown(Sort sort);
    void pressSort(engine::Button* button, int& state, bool byPrice);
    engine::Routine fade(engine::ObjectHandle layout, float duration);
};
