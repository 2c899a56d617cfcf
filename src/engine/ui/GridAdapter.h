#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/ui/BaseViewsHolder.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollMotion.h"

namespace engine {

// A vertically scrolling grid of `cellsPerLine` columns that keeps holders
// only for the items in sight. Subclasses create a holder for an item
// (CreateViewsHolder) and draw an item into one (UpdateViewsHolder); the
// adapter pools holders whose items left the view (their roots
// deactivated) and reuses them for items coming into view.
// Cells are cellSize apart by spacing inside a "Content" child, below the
// padding; the adapter's own rectangle is the viewport.
class GridAdapter : public Component, public DragHandler {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    int cellsPerLine = 4;
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;

    template <class T>
    static void describeGrid(ComponentType::Builder<T>& type)
    {
        type.field("cellsPerLine", static_cast<int T::*>(&GridAdapter::cellsPerLine))
            .field("cellSize", static_cast<glm::vec2 T::*>(&GridAdapter::cellSize))
            .field("spacing", static_cast<glm::vec2 T::*>(&GridAdapter::spacing))
            .field("paddingLeft", static_cast<float T::*>(&GridAdapter::paddingLeft))
            .field("paddingRight", static_cast<float T::*>(&GridAdapter::paddingRight))
            .field("paddingTop", static_cast<float T::*>(&GridAdapter::paddingTop))
            .field("paddingBottom", static_cast<float T::*>(&GridAdapter::paddingBottom));
    }

    // The content's insets.
    virtual Padding contentPadding() const { return {paddingLeft, paddingRight, paddingTop, paddingBottom}; }

    int GetItemsCount() const { return itemsCount_; }
    // Redraws every visible holder.
    virtual void Refresh();
    // Forgets the items, takes `count` new ones and scrolls to the top.
    virtual void ResetItems(int count);
    // Adds `count` items before `index` (clamped into [0, count]).
    virtual void InsertItems(int index, int count);
    // Removes `count` items from `index` on (as many as exist).
    virtual void RemoveItems(int index, int count);
    // Glides so that item `itemIndex`'s row, at its fraction
    // `itemPivot`, sits at the fraction `viewportOffset` of the viewport, in
    // `duration` seconds; `done` runs when it arrives (or at once when
    // there is nothing to scroll).
    virtual void SmoothScrollTo(int itemIndex, float duration, float viewportOffset, float itemPivot,
                                std::function<void()> done = {});

    float scrollPosition() const { return motion_.position(); }
    // The holders in use, by item.
    std::vector<BaseViewsHolder*> visibleHolders() const;
    int pooledHolderCount() const { return static_cast<int>(pool_.size()); }

    void onBeginDrag(const PointerEventData& event) override { motion_.beginDrag(); }
    void onDrag(const PointerEventData& event) override;
    void onEndDrag(const PointerEventData& event) override { motion_.endDrag(); }

protected:
    virtual std::unique_ptr<BaseViewsHolder> CreateViewsHolder(int itemIndex) = 0;
    virtual void UpdateViewsHolder(BaseViewsHolder& holder) = 0;

    // The content object that holders' roots go under.
    GameObject* content() const { return content_.get(); }

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    float rowHeight() const { return cellSize.y + spacing.y; }
    float viewportHeight() const;
    void layoutContent();
    void recycleAll();
    void refreshVisible(bool redrawAll);

    ObjectHandle content_;
    ScrollMotion motion_;
    int itemsCount_ = 0;
    std::map<int, std::unique_ptr<BaseViewsHolder>> active_;
    std::vector<std::unique_ptr<BaseViewsHolder>> pool_;
    std::function<void()> scrollDone_;
};

} // namespace engine
