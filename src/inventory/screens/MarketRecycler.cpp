/*
 * Shows the market's items in a recycling grid that can be searched and sorted. itemsList holds
 * the full list, allitems the items on show, and Data one placeholder model per cell, whose number
 * tells the grid how many cells it has. Typing and sorting end in showList, which replaces
 * allitems, rewinds position and rebuilds Data; the grid then has its cells filled by
 * UpdateViewsHolder, which reads allitems at position. A tap on a cell goes to the shared popup
 * actions. The example controls under demoUI change Data alone and leave the items as they are.
 */
#include "inventory/screens/MarketRecycler.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Log.h"
#include "engine/services/RandomSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "inventory/MarketList.h"
#include "inventory/screens/CellPopupActions.h"
#include "inventory/screens/CellViewsHolder.h"
#include "inventory/screens/MyRowCellView.h"
#include "inventory/screens/MarketListControls.h"
#include "items/SellItem.h"
#include "items/SkinsController.h"

#include <charconv>
#include <functional>
#include <string_view>

namespace {

template <class T>
T* childOf(const engine::ObjectHandle& parent, std::string_view name)
{
    // Null stands for a missing parent, child or component alike, so callers need a single check.
    engine::GameObject* root = parent.get();
    engine::GameObject* child = root ? root->find(name) : nullptr;
    return child ? child->getComponent<T>() : nullptr;
}

// The whole number in the input field `name` under `parent`, or none.
std::optional<int> numberIn(const engine::ObjectHandle& parent, std::string_view name)
{
    auto* field = childOf<engine::InputField>(parent, name);
    if (!field)
        return std::nullopt;
    const std::string& text = field->text();
    int value = 0;
    // The whole text has to be the number: "12" gives 12, while "12a", " 12", an empty text or a
    // value too large for int give none. "-3" is accepted, so callers check the sign themselves.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The rarity order of the older grid: "c" to "a", other codes -1.
int olderRank(const ServerItem& entry)
{
    // Ranks pass through unchanged except the one of "n", which becomes -1.
    const int rank = MarketList::rarityRank(InventoryItem::text(entry.skinrarity));
    return rank == MarketList::rarityRank("n") ? -1 : rank;
}

} // namespace

void MarketRecycler::describe(engine::ComponentType::Builder<MarketRecycler>& type)
{
    describeGrid(type);
    type.field("itemPrefab", &MarketRecycler::itemPrefab)
        .field("availableImages", &MarketRecycler::availableImages)
        .field("demoUI", &MarketRecycler::demoUI)
        .field("position", &MarketRecycler::position)
        .field("inputinfo", &MarketRecycler::inputinfo)
        .field("sellPanel", &MarketRecycler::sellPanel)
        .field("innerSellPanel", &MarketRecycler::innerSellPanel)
        .field("sortbyrar", &MarketRecycler::sortbyrar)
        .field("sortbyprice", &MarketRecycler::sortbyprice)
        .field("clickedrar", &MarketRecycler::clickedrar)
        .field("clickedprice", &MarketRecycler::clickedprice)
        .field("inputField", &MarketRecycler::inputField)
        .field("clearInputField", &MarketRecycler::clearInputField)
        .field("priceArrow", &MarketRecycler::priceArrow)
        .field("rarArrow", &MarketRecycler::rarArrow);
    type.method("clearInput", &MarketRecycler::clearInput)
        .method("sortrarListener", &MarketRecycler::sortrarListener)
        .method("sortpriceListener", &MarketRecycler::sortpriceListener);
}

void MarketRecycler::awake()
{
    GridAdapter::awake();
    Data.clear();
}

void MarketRecycler::start()
{
    rarity = engine::SpriteLibrary::loadSheet("rarity");
    loadItems();
    bindExampleControls();
    MarketListControls::bind(*this);
}

void MarketRecycler::loadItems()
{
    // The full list is set up once; a later call finds itemsList set, keeps its order and just
    // shows it again from the top.
    if (!itemsList) {
        itemsList.emplace();
        coppy.clear();
        SkinsController::init();
    }
    allitems = *itemsList;
    checkPrices();
    // Rewound before the reset, because the cell updates that follow it count on from position.
    position = 0;
    ChangeModelsAndReset(static_cast<int>(allitems.size()));
}

CellModel MarketRecycler::newModel() const
{
    // The random number ends up in the placeholder model only; what a cell displays comes from
    // allitems, so the draw has no effect on the items shown.
    const int r = engine::RandomSource::system().range(0, static_cast<int>(allitems.size()));
    return CellModel{"Image " + std::to_string(r), r};
}

void MarketRecycler::ChangeModelsAndReset(int newCount)
{
    Data.clear();
    if (newCount > 0) {
        Data.reserve(static_cast<size_t>(newCount));
        for (int i = 0; i < newCount; ++i)
            Data.push_back(newModel());
    }
    // Data is complete before the grid hears the new count, so the two agree. A count of zero or
    // less leaves an empty grid.
    ResetItems(static_cast<int>(Data.size()));
}

void MarketRecycler::bindExampleControls()
{
    auto self = handleAs<MarketRecycler>();
    auto bind = [&](std::string_view name, std::function<void(MarketRecycler&)> action) {
        // Buttons are looked up by name, and one that is missing is skipped. Each action gets the
        // grid through a handle, so a press after the grid is gone does nothing.
        if (auto* button = childOf<engine::Button>(demoUI, name))
            button->onClick.addListener([self, action] {
                if (MarketRecycler* grid = self.get())
                    action(*grid);
            });
    };
    bind("SetCount", [](MarketRecycler& grid) {
        std::optional<int> count = numberIn(grid.demoUI, "SetCountInput");
        if (!count || *count < 0) {
            engine::Log::warning("MarketRecycler: the count to set is not a whole number of at least 0");
            return;
        }
        grid.ChangeModelsAndReset(*count);
    });
    bind("ScrollTo", [](MarketRecycler& grid) {
        std::optional<int> index = numberIn(grid.demoUI, "ScrollToInput");
        auto* button = childOf<engine::Button>(grid.demoUI, "ScrollTo");
        if (!index || *index < 0 || static_cast<size_t>(*index) >= grid.Data.size() || !button)
            return;
        // The button stays locked while the scroll runs, so that a second one cannot be started
        // with it; the callback unlocks it through a handle, as the button may be gone by then.
        button->interactable = false;
        grid.SmoothScrollTo(*index, kScrollSeconds, 0.5f, 0.5f, [handle = engine::Handle<engine::Button>(button)] {
            if (engine::Button* done = handle.get())
                done->interactable = true;
        });
    });
    bind("AddTail", [](MarketRecycler& grid) {
        grid.Data.push_back(grid.newModel());
        // The index is that of the model just added: three models become four, and the insertion
        // is reported at 3.
        grid.InsertItems(static_cast<int>(grid.Data.size()) - 1, 1);
    });
    bind("AddHead", [](MarketRecycler& grid) {
        grid.Data.insert(grid.Data.begin(), grid.newModel());
        grid.InsertItems(0, 1);
    });
    bind("RemoveTail", [](MarketRecycler& grid) {
        if (grid.Data.empty())
            return;
        grid.Data.pop_back();
        // After the removal the size equals the old last index: four models become three, and
        // index 3 is reported as removed.
        grid.RemoveItems(static_cast<int>(grid.Data.size()), 1);
    });
    bind("RemoveHead", [](MarketRecycler& grid) {
        if (grid.Data.empty())
            return;
        grid.Data.erase(grid.Data.begin());
        grid.RemoveItems(0, 1);
    });
}

void MarketRecycler::showList(std::vector<ServerItem> shown)
{
    // The list is taken by value, so a caller may pass allitems itself, as pressSort does: the
    // copy exists before this assignment replaces the original.
    allitems = std::move(shown);
    position = 0;
    ChangeModelsAndReset(static_cast<int>(allitems.size()));
    // Each new list binds one more removal of the first model to the example.
    if (auto* button = childOf<engine::Button>(demoUI, "RemoveHead"))
        button->onClick.addListener([self = handleAs<MarketRecycler>()] {
            MarketRecycler* grid = self.get();
            if (!grid || grid->Data.empty())
                return;
            grid->Data.erase(grid->Data.begin());
            grid->RemoveItems(0, 1);
        });
}

void MarketRecycler::OnTextValueChanged(const std::string& newText)
{
    // Kept because pressSort repeats the search with it and clearInput does nothing while it is
    // empty. pressSort passes inputinfo itself, and assigning a string to itself changes nothing.
    inputinfo = newText;
    // The search runs over the full list and not over the last matches, so deleting a letter
    // brings back items that the longer text had left out.
    const std::vector<ServerItem>& full = itemsList ? *itemsList : coppy;
    if (newText.empty()) {
        showList(full);
    } else {
        engine::Log::info("items List count = " + std::to_string(full.size()));
        showList(MarketList::search(full, newText));
    }
    MarketListControls::showClearSprite(clearInputField.get(), !newText.empty());
}

void MarketRecycler::clearInput() { MarketListControls::clearInput(*this); }

void MarketRecycler::pressSort(engine::Button* button, int& state, bool byPrice)
{
    MarketListControls::buttonsOf(*this).press(button);
    // Presses on one button go round in three steps: state 0 sorts and becomes 1, state 1 sorts in
    // reverse and becomes 2, and state 2 puts coppy back as the full list, returns to 0 and
    // repeats the current search.
    if (state == 2) {
        itemsList = coppy;
        state = 0;
        OnTextValueChanged(inputinfo);
        return;
    }
    const bool descending = state == 1;
    // Prices are brought up to date before the sort, which may compare them.
    checkPrices();
    if (byPrice)
        SortByPrice(allitems, descending);
    else
        SortByRarity(allitems, descending);
    // During a search allitems holds just the matches, so storing it as the full list would lose
    // the other items.
    if (inputinfo.empty())
        itemsList = allitems;
    state = descending ? 2 : 1;
    showList(allitems);
}

void MarketRecycler::sortrarListener() { pressSort(sortbyrar.get(), clickedrar, false); }

void MarketRecycler::sortpriceListener() { pressSort(sortbyprice.get(), clickedprice, true); }

void MarketRecycler::checkPrices()
{
    // Has to come first, since the price index is built from the items it prepares.
    SellItem::startUp();
    MarketList::checkPrices(allitems, MarketList::PriceIndex(SellItem::items()));
}

std::vector<ServerItem>& MarketRecycler::SortByRarity(std::vector<ServerItem>& array, bool needReverse)
{
    // Sorts in place; the returned reference is the caller's own list, not a copy.
    MarketList::sortBy(array, needReverse, olderRank);
    return array;
}

std::vector<ServerItem>& MarketRecycler::SortByPrice(std::vector<ServerItem>& array, bool needReverse)
{
    MarketList::sortByPrice(array, needReverse);
    return array;
}

std::unique_ptr<engine::BaseViewsHolder> MarketRecycler::CreateViewsHolder(int itemIndex)
{
    auto holder = std::make_unique<CellViewsHolder>();
    // Without a template or a parent the holder is still returned, but not initialised, so the
    // grid gets no null.
    engine::GameObject* prefab = itemPrefab.get();
    engine::GameObject* parent = content();
    if (prefab && parent)
        holder->Init(*prefab, *parent, itemIndex);
    else
        engine::Log::warning("MarketRecycler: there is no cell template to show cells with");
    return holder;
}

void MarketRecycler::UpdateViewsHolder(engine::BaseViewsHolder& holder)
{
    auto& cell = static_cast<CellViewsHolder&>(holder);
    // The item is chosen by the running count of updates and not by the holder's index: after a
    // reset the first three updates show items 0, 1 and 2. Past the end a cell keeps its content,
    // and the count still grows.
    if (position >= 0 && static_cast<size_t>(position) < allitems.size()) {
        MyRowCellView::showSkin(allitems[static_cast<size_t>(position)], cell.gunname.get(), cell.titleText.get(),
                                cell.skin_price.get(), cell.count_text.get(), cell.weaponImage.get(),
                                cell.bottom.get(), cell.st.get());
        if (engine::Button* button = cell.mainButton.get()) {
            // Holders are filled repeatedly, so the listener of the previous item has to go, or
            // one tap would open the panel several times.
            button->onClick.removeAllListeners();
            button->onClick.addListener([self = handleAs<MarketRecycler>(), root = cell.root] {
                MarketRecycler* grid = self.get();
                engine::GameObject* target = root.get();
                if (grid && target)
                    grid->OnButtonClicked(*target);
            });
        }
    }
    ++position;
}

void MarketRecycler::OnButtonClicked(engine::GameObject& button) { showSellPanel(button); }

void MarketRecycler::openCase(const InventoryItem& temp) { CellPopupActions::openCase(temp, currentImage); }

void MarketRecycler::inspectbuttonclicked(engine::GameObject& button)
{
    CellPopupActions::inspectbuttonclicked(button, currentImage);
}

// The popup actions share currentImage, which is handed to each of them along with the tapped cell
// or the item.
void MarketRecycler::showSellPanel(engine::GameObject& button)
{
    CellPopupActions::showSellPanel(button, currentImage, sellPanel, innerSellPanel);
}
