/*
 * Shows a scrolled grid of items using cells only for the rows in view. Scrolling changes motion_;
 * refreshVisible then lays out the content, works out the visible index range, moves cells outside
 * it to pool_ and fills the gaps from there or through CreateViewsHolder. active_ maps item
 * indices to holders, and a holder passes between it and pool_ by moving ownership. Dragging,
 * smooth scrolling and item changes all end in that one pass.
 */
#include "engine/ui/GridAdapter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ExceptionBarrier.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridAdapter::awake()
{
    content_ = ObjectHandle(&RectTransform::childArea(gameObject(), "Content").gameObject());
    layoutContent();
}

void GridAdapter::onDestroy()
{
    active_.clear();
    pool_.clear();
}

float GridAdapter::viewportHeight() const
{
    const RectTransform* area = gameObject().getComponent<RectTransform>();
    return area ? area->size().y : 0.0f;
}

void GridAdapter::layoutContent()
{
    GameObject* holder = content_.get();
    RectTransform* area = holder ? holder->getComponent<RectTransform>() : nullptr;
    if (!area)
        return;
    const Padding padding = contentPadding();
    const int columns = std::max(1, cellsPerLine);
    // Rounds up: 10 items in 3 columns give (10 + 2) / 3 = 4 rows.
    const int rows = (itemsCount_ + columns - 1) / columns;
    // No gap follows the last row, so one spacing is taken off; the max keeps an empty list from
    // getting a negative height.
    const float height = padding.top + padding.bottom + std::max(0.0f, rows * rowHeight() - spacing.y);
    motion_.setMaximum(height - viewportHeight());
    area->anchorMin = {0.0f, 1.0f};
    area->anchorMax = {1.0f, 1.0f};
    area->pivot = {0.5f, 1.0f};
    area->sizeDelta = {0.0f, height};
    area->setAnchoredPosition({0.0f, motion_.position()});
}

std::vector<BaseViewsHolder*> GridAdapter::visibleHolders() const
{
    std::vector<BaseViewsHolder*> holders;
    for (const auto& [index, holder] : active_)
        holders.push_back(holder.get());
    return holders;
}

void GridAdapter::recycleAll()
{
    for (auto& [index, holder] : active_) {
        if (holder->root)
            holder->root->setActive(false);
        pool_.push_back(std::move(holder));
    }
    active_.clear();
}

void GridAdapter::refreshVisible(bool redrawAll)
{
    layoutContent();
    const Padding padding = contentPadding();
    const int columns = std::max(1, cellsPerLine);
    const float step = rowHeight();
    int first = 0;
    // This starting range is empty: if it stays so, the first loop recycles every active cell and
    // the second fills none.
    int last = -1;
    if (itemsCount_ > 0 && step > 0.0f && viewportHeight() > 0.0f && content_) {
        const float top = motion_.position() - padding.top;
        // With a step of 100, a top of 250 and a viewport of 300, rows 2 to 5 are visible; in 3
        // columns that is items 6 to 17, cut to the last item.
        const int firstRow = std::max(0, static_cast<int>(std::floor(top / step)));
        const int lastRow = static_cast<int>(std::floor((top + viewportHeight()) / step));
        first = firstRow * columns;
        last = std::min(itemsCount_ - 1, (lastRow + 1) * columns - 1);
    }
    // Recycling comes before filling, so cells that have just left the view can be reused at once
    // by the loop below.
    for (auto it = active_.begin(); it != active_.end();) {
        if (it->first < first || it->first > last || !it->second->root) {
            if (it->second->root)
                it->second->root->setActive(false);
            pool_.push_back(std::move(it->second));
            it = active_.erase(it);
        } else {
            ++it;
        }
    }
    for (int index = first; index <= last; ++index) {
        auto found = active_.find(index);
        // On plain scrolling a cell already in place moves with the content and needs no update.
        if (found != active_.end() && !redrawAll)
            continue;
        std::unique_ptr<BaseViewsHolder> holder;
        if (found != active_.end()) {
            holder = std::move(found->second);
        } else if (!pool_.empty()) {
            holder = std::move(pool_.back());
            pool_.pop_back();
            holder->root->setActive(true);
        } else {
            holder = CreateViewsHolder(index);
            if (!holder || !holder->root)
                continue;
        }
        holder->itemIndex = index;
        RectTransform& cell = RectTransform::of(*holder->root);
        cell.anchorMin = cell.anchorMax = {0.0f, 1.0f};
        cell.sizeDelta = cellSize;
        const int column = index % columns;
        const int row = index / columns;
        // The position is that of the cell's pivot: without padding, column 1 with width 80,
        // spacing 10 and pivot 0.5 lies at 90 + 40 = 130. y is negative because rows grow downward
        // from the top anchor.
        cell.setAnchoredPosition({padding.left + column * (cellSize.x + spacing.x) + cell.pivot.x * cellSize.x,
                                  -(padding.top + row * step + (1.0f - cell.pivot.y) * cellSize.y)});
        UpdateViewsHolder(*holder);
        active_[index] = std::move(holder);
    }
}

void GridAdapter::Refresh()
{
    refreshVisible(true);
}

void GridAdapter::ResetItems(int count)
{
    itemsCount_ = std::max(0, count);
    recycleAll();
    motion_.jumpTo(0.0f);
    refreshVisible(true);
}

void GridAdapter::InsertItems(int index, int count)
{
    if (count <= 0)
        return;
    itemsCount_ += count;
    refreshVisible(true);
}

void GridAdapter::RemoveItems(int index, int count)
{
    // Clamping keeps the range inside the list: index 8 and count 5 of 10 items remove 2.
    index = std::clamp(index, 0, itemsCount_);
    count = std::clamp(count, 0, itemsCount_ - index);
    if (count == 0)
        return;
    itemsCount_ -= count;
    refreshVisible(true);
}

void GridAdapter::SmoothScrollTo(int itemIndex, float duration, float viewportOffset, float itemPivot,
                                 std::function<void()> done)
{
    const int columns = std::max(1, cellsPerLine);
    itemIndex = std::clamp(itemIndex, 0, std::max(0, itemsCount_ - 1));
    const float rowTop = contentPadding().top + (itemIndex / columns) * rowHeight();
    // Brings the point itemPivot down the cell to viewportOffset down the viewport: row top 400,
    // cell height 100, viewport 300 and both at 0.5 give 400 + 50 - 150 = 300.
    const float target = rowTop + itemPivot * cellSize.y - viewportOffset * viewportHeight();
    scrollDone_ = std::move(done);
    motion_.smoothScrollTo(target, duration);
    // If no smooth scroll is running after the call, update() will not see one end, so the
    // callback is run here.
    if (!motion_.smoothScrolling()) {
        refreshVisible(false);
        // The member is emptied before the callback runs, so a callback that starts another scroll
        // keeps the new one it stores.
        if (auto finished = std::exchange(scrollDone_, nullptr))
            ExceptionBarrier::run("smooth scroll end", this, finished);
    }
}

void GridAdapter::onDrag(const PointerEventData& event)
{
    // Converts screen pixels to content units: 30 pixels at scale 1.5 are 20 units. A zero scale
    // counts as 1 to avoid the division by zero.
    const float scale = transform().lossyScale().y;
    motion_.drag(event.delta.y / (scale != 0.0f ? scale : 1.0f), Time::deltaTime());
    refreshVisible(false);
}

void GridAdapter::update()
{
    // Read before the step, so the callback runs in the one frame in which the smooth scroll ends.
    const bool wasSmooth = motion_.smoothScrolling();
    motion_.step(Time::deltaTime());
    refreshVisible(false);
    if (wasSmooth && !motion_.smoothScrolling()) {
        if (auto finished = std::exchange(scrollDone_, nullptr))
            ExceptionBarrier::run("smooth scroll end", this, finished);
    }
}

} // namespace engine
