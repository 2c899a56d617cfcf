#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollMotion.h"

namespace engine {

class RectTransform;
class ScrollerCellView;
class ScrollerDataSource;

// A vertical list that keeps views only for the rows in sight.
//
// A data source (a component implementing ScrollerDataSource) gives the row
// count, each row's height and each row's view. The rows are stacked from
// the top in a container object made in awake; the scroller's own
// rectangle is the viewport. Rows that leave the viewport have their views
// deactivated and pooled; GetCellView hands pooled views out again before
// copying the template. Drags scroll it, with inertia. Without a data
// source it shows nothing; reloading then is harmless.
class RecyclingScroller : public Component, public DragHandler {
public:
    float decelerationRate = 0.135f;
    bool inertia = true;

    static void describe(ComponentType::Builder<RecyclingScroller>& type);

    // The component that feeds the scroller; one that does not implement
    // ScrollerDataSource is logged and ignored.
    void setDataSource(Component* source);

    // Asks the data source again for everything, recycles every view and
    // scrolls to `scrollPositionFactor` (0 top, 1 bottom) of the list.
    void ReloadData(float scrollPositionFactor = 0.0f);
    // Redraws the visible views in place (RefreshCellView).
    void RefreshActiveCellViews();

    // A view copied from `cellPrefab`, or a pooled one with the same
    // identifier, active and under the container. nullptr, logged, when the
    // copy fails.
    ScrollerCellView* GetCellView(const ScrollerCellView& cellPrefab);

    int NumberOfCells() const { return static_cast<int>(offsets_.empty() ? 0 : offsets_.size() - 1); }
    // Offset of the viewport's top from the list's top.
    float ScrollPosition() const { return motion_.position(); }
    void SetScrollPosition(float position);
    float ScrollSize() const { return motion_.maximum(); }
    float NormalizedScrollPosition() const;
    // Scrolls so that row `dataIndex` is at the top (as far as the list allows).
    void JumpToDataIndex(int dataIndex);

    // The views in use, by row; and the number of views pooled.
    std::vector<ScrollerCellView*> activeCellViews() const;
    int pooledCellViewCount() const;
    GameObject* container() const { return container_.get(); }

    void onBeginDrag(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    void onEndDrag(const PointerEventData& event) override;

protected:
    void awake() override;
    void update() override;

private:
    ScrollerDataSource* dataSource() const;
    float viewportHeight() const;
    void recycle(ScrollerCellView& view);
    void recycleAll();
    // Shows the rows in sight, recycling the others.
    void refreshVisible();
    void placeContainer();

    Handle<Component> dataSource_;
    ObjectHandle container_;
    ScrollMotion motion_;
    // offsets_[i] = top of row i; offsets_[count] = the list's height.
    std::vector<double> offsets_;
    std::map<int, Handle<ScrollerCellView>> active_;
    std::map<std::string, std::vector<Handle<ScrollerCellView>>> pool_;
};

} // namespace engine
