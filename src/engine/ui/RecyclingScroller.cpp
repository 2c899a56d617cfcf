/*
 * Stacks rows of varying heights in a container and keeps views for the rows that meet the
 * viewport. Reloading turns the source's row heights into running offsets, which give the list's
 * height and let binary searches find the visible rows. The motion object holds the scroll offset;
 * after a reload, jump, drag or frame step, the container is moved first and the visible rows are
 * then refreshed. Refreshing returns views to per-identifier pools, and the data source is
 * expected to take them back through GetCellView while it supplies the rows that came into sight.
 */
#include "engine/ui/RecyclingScroller.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollerCellView.h"
#include "engine/ui/ScrollerDataSource.h"

namespace engine {

namespace {

const char* const kContainerName = "Container";

// The template and its copies must resolve to the same key, or a recycled view would land in a
// pool that GetCellView never searches for that template.
std::string poolKey(const ScrollerCellView& view)
{
    return view.cellIdentifier.empty() ? view.gameObject().name() : view.cellIdentifier;
}

// Anchors the area to the full width of its parent's top edge. The anchors have no vertical span,
// so the size delta's y is the height itself. Positive `fromTop` moves up: with the container at
// +50 and a row at -120, the row's top lies 70 below the viewport's top.
void stretchAcrossTop(RectTransform& area, float height, float fromTop)
{
    area.anchorMin = {0.0f, 1.0f};
    area.anchorMax = {1.0f, 1.0f};
    area.pivot = {0.5f, 1.0f};
    area.sizeDelta = {0.0f, height};
    // Set last, because the anchored position is measured from the anchors' reference point.
    area.setAnchoredPosition({0.0f, fromTop});
}

} // namespace

void RecyclingScroller::describe(ComponentType::Builder<RecyclingScroller>& type)
{
    type.field("decelerationRate", &RecyclingScroller::decelerationRate).field("inertia", &RecyclingScroller::inertia);
}

void RecyclingScroller::awake()
{
    // A child already named like the container is reused; otherwise one is made.
    container_ = ObjectHandle(&RectTransform::childArea(gameObject(), kContainerName).gameObject());
    placeContainer();
}

void RecyclingScroller::setDataSource(Component* source)
{
    // Null is accepted and clears the source; a component of the wrong type ends up the same way
    // after the log entry. Neither case reloads the list.
    if (source && !dynamic_cast<ScrollerDataSource*>(source)) {
        Log::error("RecyclingScroller: " + source->type().name() + " is not a scroller data source");
        source = nullptr;
    }
    dataSource_ = Handle<Component>(source);
}

ScrollerDataSource* RecyclingScroller::dataSource() const
{
    return dynamic_cast<ScrollerDataSource*>(dataSource_.get());
}

float RecyclingScroller::viewportHeight() const
{
    const RectTransform* area = gameObject().getComponent<RectTransform>();
    return area ? area->size().y : 0.0f;
}

void RecyclingScroller::ReloadData(float scrollPositionFactor)
{
    // Active views are keyed by row index, so they are released before the rows behind those
    // indices change.
    recycleAll();
    offsets_.clear();
    ScrollerDataSource* source = dataSource();
    if (source) {
        const int count = std::max(0, source->GetNumberOfCells(*this));
        offsets_.reserve(count + 1);
        offsets_.push_back(0.0);
        // Negative heights count as zero, which keeps the offsets in ascending order as the
        // searches in refreshVisible require. Heights 50, 70 and 30 give offsets 0, 50, 120 and
        // 150.
        for (int i = 0; i < count; ++i)
            offsets_.push_back(offsets_.back() + std::max(0.0f, source->GetCellViewSize(*this, i)));
    }
    const double total = offsets_.empty() ? 0.0 : offsets_.back();
    // The maximum must be set before the jump, which is scaled by it and clamped to it. A list of
    // 150 in a viewport of 100 has maximum 50, so factor 0.5 scrolls to 25; a list shorter than
    // the viewport gets maximum 0.
    motion_.setMaximum(static_cast<float>(total) - viewportHeight());
    motion_.jumpTo(std::clamp(scrollPositionFactor, 0.0f, 1.0f) * motion_.maximum());
    placeContainer();
    refreshVisible();
}

void RecyclingScroller::RefreshActiveCellViews()
{
    for (auto& [index, view] : active_) {
        if (view)
            view->RefreshCellView();
    }
}

ScrollerCellView* RecyclingScroller::GetCellView(const ScrollerCellView& cellPrefab)
{
    const std::string key = poolKey(cellPrefab);
    auto& pooled = pool_[key];
    // Pooled handles can outlive their views, so dead or dying ones are popped and dropped until a
    // usable view turns up.
    while (!pooled.empty()) {
        Handle<ScrollerCellView> view = pooled.back();
        pooled.pop_back();
        if (view && !view->pendingDestroy()) {
            view->gameObject().setActive(true);
            return view.get();
        }
    }
    GameObject* copied = GameObject::instantiate(cellPrefab.gameObject(), container_.get());
    ScrollerCellView* copy = copied ? copied->getComponent<ScrollerCellView>() : nullptr;
    if (!copy) {
        Log::error("RecyclingScroller: cannot copy the cell view " + cellPrefab.gameObject().name());
        return nullptr;
    }
    // Storing the key makes recycle return this copy to the template's pool, whatever the copied
    // object is called.
    copy->cellIdentifier = key;
    copy->gameObject().setActive(true);
    return copy;
}

void RecyclingScroller::SetScrollPosition(float position)
{
    motion_.jumpTo(position);
    placeContainer();
    refreshVisible();
}

float RecyclingScroller::NormalizedScrollPosition() const
{
    // A list that fits in the viewport has maximum 0 and reads 0 instead of dividing by zero.
    return motion_.maximum() > 0.0f ? motion_.position() / motion_.maximum() : 0.0f;
}

void RecyclingScroller::JumpToDataIndex(int dataIndex)
{
    // With no rows the upper bound below would be -1, which is not a valid range for std::clamp.
    if (NumberOfCells() == 0)
        return;
    dataIndex = std::clamp(dataIndex, 0, NumberOfCells() - 1);
    SetScrollPosition(static_cast<float>(offsets_[dataIndex]));
}

std::vector<ScrollerCellView*> RecyclingScroller::activeCellViews() const
{
    std::vector<ScrollerCellView*> views;
    for (const auto& [index, view] : active_) {
        if (view)
            views.push_back(view.get());
    }
    return views;
}

int RecyclingScroller::pooledCellViewCount() const
{
    int count = 0;
    // Handles whose views have been destroyed stay in the pools until GetCellView pops them, so
    // they are left out of the count.
    for (const auto& [key, views] : pool_)
        count += static_cast<int>(std::count_if(views.begin(), views.end(), [](const auto& v) { return bool(v); }));
    return count;
}

// Leaves the entry in active_ alone; callers must erase it, or the pooled view would still count
// as showing a row.
void RecyclingScroller::recycle(ScrollerCellView& view)
{
    view.dataIndex_ = -1;
    view.cellIndex_ = -1;
    view.gameObject().setActive(false);
    pool_[poolKey(view)].push_back(Handle<ScrollerCellView>(&view));
}

void RecyclingScroller::recycleAll()
{
    for (auto& [index, view] : active_) {
        if (view)
            recycle(*view);
    }
    active_.clear();
}

void RecyclingScroller::placeContainer()
{
    // Without a container there is nothing to place, so calls made before awake return here.
    GameObject* holder = container_.get();
    if (!holder)
        return;
    if (RectTransform* area = holder->getComponent<RectTransform>()) {
        const float height = offsets_.empty() ? 0.0f : static_cast<float>(offsets_.back());
        stretchAcrossTop(*area, height, motion_.position());
    }
}

void RecyclingScroller::refreshVisible()
{
    ScrollerDataSource* source = dataSource();
    const int count = NumberOfCells();
    const float height = viewportHeight();
    // With nothing to show, or nowhere to show it, the views in use go back to the pools.
    if (!source || count == 0 || height <= 0.0f || !container_) {
        recycleAll();
        return;
    }
    const double top = motion_.position();
    const double bottom = top + height;
    // The first row is the last one starting at or above the top edge; the last row is the last
    // one starting strictly above the bottom edge. With offsets 0, 50, 120 and 150, a view from 50
    // to 120 gives row 1 alone, and one from 25 to 125 gives rows 0 to 2.
    const int first = std::clamp(
        static_cast<int>(std::upper_bound(offsets_.begin(), offsets_.end(), top) - offsets_.begin()) - 1, 0, count - 1);
    const int last = std::clamp(
        static_cast<int>(std::lower_bound(offsets_.begin(), offsets_.end(), bottom) - offsets_.begin()) - 1, first,
        count - 1);

    // Recycling comes before the requests below so that views leaving at one end can serve rows
    // entering at the other in the same pass. Entries with dead views are erased too, so their
    // rows are requested again.
    for (auto it = active_.begin(); it != active_.end();) {
        if (!it->second || it->first < first || it->first > last) {
            if (it->second)
                recycle(*it->second);
            it = active_.erase(it);
        } else {
            ++it;
        }
    }
    for (int index = first; index <= last; ++index) {
        if (active_.count(index))
            continue;
        ScrollerCellView* view = source->GetCellView(*this, index, index);
        // The row stays out of active_, so the next refresh asks for it again.
        if (!view) {
            Log::error("RecyclingScroller: the data source gave no view for cell " + std::to_string(index));
            continue;
        }
        if (view->gameObject().parent() != container_.get())
            view->gameObject().setParent(container_.get(), false);
        view->dataIndex_ = index;
        view->cellIndex_ = index;
        stretchAcrossTop(RectTransform::of(view->gameObject()),
                         static_cast<float>(offsets_[index + 1] - offsets_[index]), -static_cast<float>(offsets_[index]));
        active_[index] = Handle<ScrollerCellView>(view);
    }
}

void RecyclingScroller::onBeginDrag(const PointerEventData& event)
{
    motion_.beginDrag();
}

void RecyclingScroller::onDrag(const PointerEventData& event)
{
    // The pointer delta is divided by the world scale to get list units: 30 at scale 1.5 scrolls
    // by 20. A zero scale is treated as 1 to avoid the division.
    const float scale = transform().lossyScale().y;
    motion_.drag(event.delta.y / (scale != 0.0f ? scale : 1.0f), Time::deltaTime());
    placeContainer();
    refreshVisible();
}

void RecyclingScroller::onEndDrag(const PointerEventData& event)
{
    motion_.endDrag();
}

void RecyclingScroller::update()
{
    // The public settings are copied before the step so that changes to them take effect in the
    // same frame.
    motion_.inertia = inertia;
    motion_.decelerationRate = decelerationRate;
    motion_.step(Time::deltaTime());
    placeContainer();
    // Runs even when the offset did not move, so a changed viewport height or a destroyed view is
    // still picked up.
    refreshVisible();
}

} // namespace engine
