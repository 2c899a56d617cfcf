#pragma once

namespace engine {

class RecyclingScroller;
class ScrollerCellView;

// What a RecyclingScroller asks of the component that feeds it.
class ScrollerDataSource {
public:
    virtual ~ScrollerDataSource() = default;
    virtual int GetNumberOfCells(RecyclingScroller& scroller) = 0;
    // The height of cell `dataIndex` in the scroller's units.
    virtual float GetCellViewSize(RecyclingScroller& scroller, int dataIndex) = 0;
    // A filled view for cell `dataIndex`, normally from scroller.GetCellView.
    virtual ScrollerCellView* GetCellView(RecyclingScroller& scroller, int dataIndex, int cellIndex) = 0;
};

} // namespace engine
