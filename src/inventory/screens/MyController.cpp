/*
 * Feeds the market grid: it has a priced list built on a worker, keeps it in several orders and
 * hands rows to the scroller on request. A load runs from LoadDataAsync through buildEntries on
 * the worker to applyList on the main thread, and on through OnTextValueChanged, which refills
 * allitems and reloads the grid. Searches and sorts rearrange pointers to the same entries, so a
 * price changed through one list shows in the others. After a change to allitems, reload has to
 * follow, because the scroller learns of it only by asking for counts and rows again.
 */
#include "inventory/screens/MyController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingScroller.h"
#include "inventory/screens/MainMenuController.h"
#include "inventory/screens/MyCellView.h"
#include "inventory/screens/MyRowCellView.h"
#include "inventory/screens/MarketListControls.h"
#include "items/SellItem.h"
#include "items/SkinsController.h"
#include "items/TextCase.h"
#include "items/ui/TargetFrameRate.h"

#include <algorithm>
#include <exception>
#include <random>

namespace {

// Handed to the MarketList sorts so that they can compare the item inside a shared entry. The
// entry must not be null.
const ServerItem& itemOf(const std::shared_ptr<Data>& entry) { return entry->temp; }

} // namespace

engine::RandomSource MyController::rng{std::random_device{}()};

void MyController::describe(engine::ComponentType::Builder<MyController>& type)
{
    type.field("scroller", &MyController::scroller)
        .field("cellViewPrefab", &MyController::cellViewPrefab)
        .field("sellPanel", &MyController::sellPanel)
        .field("innerSellPanel", &MyController::innerSellPanel)
        .field("sortbyrar", &MyController::sortbyrar)
        .field("sortbyprice", &MyController::sortbyprice)
        .field("clickedrar", &MyController::clickedrar)
        .field("clickedprice", &MyController::clickedprice)
        .field("inputField", &MyController::inputField)
        .field("clearInputField", &MyController::clearInputField)
        .field("priceArrow", &MyController::priceArrow)
        .field("rarArrow", &MyController::rarArrow)
        .field("inputinfo", &MyController::inputinfo)
        .field("topLayout", &MyController::topLayout)
        .field("marketLayout", &MyController::marketLayout)
        .field("lockedItemPanel", &MyController::lockedItemPanel);
    type.method("LoadDataAsync", &MyController::LoadDataAsync)
        .method("clearInput", &MyController::clearInput)
        .method("sortrarListener", &MyController::sortrarListener)
        .method("sortpriceListener", &MyController::sortpriceListener);
}

void MyController::start()
{
    engine::Application::setTargetFrameRate(TargetFrameRate::frameRateFor(engine::Application::refreshRate(), 1));
    if (engine::RecyclingScroller* list = scroller.get()) {
        list->setDataSource(this);
        // Keeps the grid invisible until applyList starts its fade.
        if (auto* group = list->gameObject().getComponent<engine::CanvasGroup>())
            group->alpha = 0.0f;
    }
    MarketListControls::bind(*this);
    // The cells read these panels from static fields, so rows copied from the template need no
    // handles of their own.
    MyRowCellView::sellPanel = sellPanel;
    MyRowCellView::innerSellPanel = innerSellPanel;
    MyRowCellView::topLayout = topLayout;
    MyRowCellView::marketLayout = marketLayout;
    MyRowCellView::lockedItemPanel = lockedItemPanel;
}

void MyController::onEnable()
{
    if (inputinfo.empty())
        LoadDataAsync();
}

MyController::Entries MyController::buildEntries(const std::vector<WeaponItem>& skins,
                                                 const std::vector<SoldItem>& prices, engine::RandomSource& counts)
{
    std::vector<ServerItem> built = MarketList::buildPriced(skins, prices, counts);
    Entries entries;
    entries.reserve(built.size());
    for (ServerItem& item : built) {
        // Each item moves into one shared entry. The lists of the tab later copy only the pointer,
        // never the item.
        auto entry = std::make_shared<Data>();
        entry->temp = std::move(item);
        entries.push_back(std::move(entry));
    }
    return entries;
}

void MyController::LoadDataAsync()
{
    // The grid is reloaded as soon as allitems is empty, so its rows do not go on showing the old
    // list while the worker runs.
    allitems = Entries();
    reload();
    itemsList = Entries();
    coppy = Entries();
    // Both lists are complete once built and never change afterwards, so the
    // worker may read them while the main thread goes on.
    if (!SkinsController::isBuilt())
        SkinsController::init();
    SellItem::startUp();
    const std::vector<WeaponItem>* skins = &SkinsController::items();
    const std::vector<SoldItem>* prices = &SellItem::items();
    // The worker's lambda captures just the two list pointers. The tab is reached only in the
    // result callback, through a handle that gives null once it is destroyed.
    auto self = handleAs<MyController>();
    engine::Engine::current().workers().run(
        *this, [skins, prices] { return buildEntries(*skins, *prices, engine::RandomSource::system()); },
        [self](Entries entries) {
            if (MyController* tab = self.get())
                tab->applyList(std::move(entries));
        },
        kLoadChannel);
}

void MyController::applyList(Entries entries)
{
    // coppy takes its pointers before the shuffle, which is how it keeps the generation order. The
    // insert appends, so it relies on LoadDataAsync having emptied coppy first.
    coppy.insert(coppy.end(), entries.begin(), entries.end());
    Shuffle(entries);
    itemsList = std::move(entries);
    // A search typed while the worker ran is shown at once.
    OnTextValueChanged(inputinfo);
    // The fade comes last, so the lists and the grid's data are already in place if starting it
    // throws.
    try {
        if (engine::RecyclingScroller* list = scroller.get())
            FadeInLayout(list->gameObject(), kFadeSeconds);
    } catch (const std::exception& error) {
        engine::Log::warning(std::string("MyController: the grid's fade did not start: ") + error.what());
    }
}

void MyController::reload()
{
    if (engine::RecyclingScroller* list = scroller.get())
        list->ReloadData(0.0f);
}

void MyController::OnTextValueChanged(const std::string& newText)
{
    inputinfo = newText;
    if (newText.empty()) {
        // This copies the pointers, so a later sort of allitems leaves itemsList in its own order
        // until sortShown writes the new one back.
        allitems = itemsList;
    } else {
        engine::Log::info("items List count = " + std::to_string(itemsList.size()));
        // The search text is lowered once, before the loop, instead of once per entry.
        const std::string needle = TextCase::lower(newText);
        allitems.clear();
        for (const std::shared_ptr<Data>& entry : itemsList)
            if (MarketList::matches(entry->temp, needle))
                allitems.push_back(entry);
    }
    MarketListControls::showClearSprite(clearInputField.get(), !newText.empty());
    reload();
}

void MyController::clearInput() { MarketListControls::clearInput(*this); }

template <class Sort>
void MyController::sortShown(Sort sort)
{
    // Prices are refreshed first, so that an order by price rests on the current price list.
    // During a search only the matches are priced and sorted, and itemsList keeps its order for
    // when the search is emptied.
    checkPrices();
    sort(allitems);
    if (inputinfo.empty())
        itemsList = allitems;
    reload();
}

// Moves one button through its cycle. From 0 it sorts ascending and goes to 1, from 1 it sorts
// descending and goes to 2, and from 2 it makes a random order and returns to 0.
void MyController::pressSort(engine::Button* button, int& state, bool byPrice)
{
    sortPanelController(button, false);
    switch (state) {
    case 0:
    case 1: {
        const bool descending = state == 1;
        sortShown([&](Entries& shown) {
            if (byPrice)
                SortByPrice(shown, descending);
            else
                SortByRarity(shown, descending);
        });
        state = descending ? 2 : 1;
        break;
    }
    default:
        // Starts again from the full list in coppy and shuffles it. OnTextValueChanged then
        // applies the current search to the new order and reloads the grid, so no separate reload
        // is needed.
        itemsList = coppy;
        Shuffle(itemsList);
        state = 0;
        OnTextValueChanged(inputinfo);
        break;
    }
}

void MyController::sortrarListener() { pressSort(sortbyrar.get(), clickedrar, false); }

void MyController::sortpriceListener() { pressSort(sortbyprice.get(), clickedprice, true); }

void MyController::sortPanelController(engine::Button* current, bool clear)
{
    SortButtons buttons = MarketListControls::buttonsOf(*this);
    if (clear)
        buttons.clear();
    else
        buttons.press(current);
}

void MyController::checkPrices()
{
    SellItem::startUp();
    // The index is built once and serves the whole loop. The entries are shared, so the new prices
    // also appear in itemsList and coppy.
    const MarketList::PriceIndex prices(SellItem::items());
    for (const std::shared_ptr<Data>& entry : allitems)
        MarketList::applyPrice(entry->temp, prices);
}

MyController::Entries& MyController::SortByRarity(Entries& array, bool needReverse)
{
    MarketList::sortByRarity(array, needReverse, itemOf);
    return array;
}

MyController::Entries& MyController::SortByPrice(Entries& array, bool needReverse)
{
    MarketList::sortByPrice(array, needReverse, itemOf);
    return array;
}

void MyController::FadeInLayout(engine::GameObject& layout, float duration)
{
    auto* group = layout.getComponent<engine::CanvasGroup>();
    if (!group)
        group = layout.addComponent<engine::CanvasGroup>();
    // A list that arrives while the tab is hidden is simply there when the
    // tab shows again: a hidden tab runs no routine.
    const bool hidden = !isActiveAndEnabled();
    // One flag sets the whole state: hidden gives the finished look, alpha 1 with input on, while
    // a visible tab starts at alpha 0 with input off and leaves the rest to fade.
    group->alpha = hidden ? 1.0f : 0.0f;
    group->interactable = hidden;
    group->blocksRaycasts = hidden;
    if (!hidden)
        startCoroutine(fade(layout.handle(), duration));
}

engine::Routine MyController::fade(engine::ObjectHandle layout, float duration)
{
    float t = 0.0f;
    while (t < duration) {
        // The layout and its group are looked up again in every frame, since either may have gone
        // during the wait. If one is missing, the routine ends.
        engine::GameObject* target = layout.get();
        auto* group = target ? target->getComponent<engine::CanvasGroup>() : nullptr;
        if (!group)
            co_return;
        // With a duration of 0.3 and frames of 0.15 seconds, alpha is 0, then 0.5, and then the
        // loop ends. The block after it sets exactly 1, and a duration of 0 goes straight there.
        group->alpha = std::clamp(t / duration, 0.0f, 1.0f);
        t += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    if (engine::GameObject* target = layout.get())
        if (auto* group = target->getComponent<engine::CanvasGroup>()) {
            group->alpha = 1.0f;
            group->interactable = true;
            group->blocksRaycasts = true;
        }
}

int MyController::GetNumberOfCells(engine::RecyclingScroller&)
{
    // A cell of the scroller is a whole row here, so the count is in rows, not in entries.
    return MarketList::rowCount(allitems.size(), numberOfCellsPerRow);
}

float MyController::GetCellViewSize(engine::RecyclingScroller&, int) { return kRowHeight; }

engine::ScrollerCellView* MyController::GetCellView(engine::RecyclingScroller& list, int dataIndex, int)
{
    MyCellView* prefab = cellViewPrefab.get();
    if (!prefab) {
        engine::Log::error("MyController: there is no row template");
        return nullptr;
    }
    // The cast also gives null when the scroller returns no view or one of another type, and the
    // row is then left out.
    auto* view = dynamic_cast<MyCellView*>(list.GetCellView(*prefab));
    if (!view)
        return nullptr;
    // MyCellView::onDisable overwrites the name of a row put aside, so the name is set anew each
    // time a row is handed out.
    view->gameObject().setName(MainMenuController::rowName(dataIndex, numberOfCellsPerRow));
    // Row 2 with four cells starts at entry 8. SetData handles a last row that runs past the end
    // of the list.
    view->SetData(allitems, dataIndex * numberOfCellsPerRow,
                  [self = handleAs<MyController>()](engine::ScrollerCellView* cell) {
                      if (MyController* tab = self.get())
                          tab->CellViewSelected(cell);
                  });
    return view;
}

void MyController::CellViewSelected(engine::ScrollerCellView*) {}
