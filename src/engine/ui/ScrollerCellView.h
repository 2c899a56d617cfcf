#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace engine {

// The base of the row views a RecyclingScroller shows. A view is reused for
// other rows: it is deactivated when its row leaves the view (so its
// onDisable runs) and activated again for the next row that needs one.
class ScrollerCellView : public Component {
public:
    // Views are pooled per identifier; empty means the template's name.
    std::string cellIdentifier;

    int dataIndex() const { return dataIndex_; }
    int cellIndex() const { return cellIndex_; }

    // Called when the scroller asks its visible views to redraw.
    virtual void RefreshCellView() {}

    template <class T>
    static void describeCellView(ComponentType::Builder<T>& type)
    {
        type.field("cellIdentifier", static_cast<std::string T::*>(&ScrollerCellView::cellIdentifier));
    }
    static void describe(ComponentType::Builder<ScrollerCellView>& type) { describeCellView(type); }

private:
    friend class RecyclingScroller;
    int dataIndex_ = -1;
    int cellIndex_ = -1;
};

} // namespace engine
