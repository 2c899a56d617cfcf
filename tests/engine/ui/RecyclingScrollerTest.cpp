/*
 * Checks that a scroller shows a long list with a handful of row views that it reuses as rows
 * leave and enter. RowSource answers the scroller's questions about count and height, and fills a
 * view when asked for a row. CountingCell tracks how often views are enabled and disabled, and
 * remembers the row it was filled for. The tests set the source, call ReloadData() to make the
 * scroller read it, then move the list by position, index or drag and compare the visible rows.
 */
#include "UiTest.h"

#include <set>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollerCellView.h"
#include "engine/ui/ScrollerDataSource.h"

using engine::RecyclingScroller;
using engine::ScrollerCellView;

namespace {

// A row view that counts how often rows come and go.
class CountingCell : public ScrollerCellView {
public:
    // Shared by all views, so the totals cover the whole list. The fixture has to reset them for
    // each test.
    static inline int enables = 0;
    static inline int disables = 0;
    int shownRow = -1;

protected:
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
};

// Rows of one height; each view remembers the row it was filled for.
class RowSource : public engine::Component, public engine::ScrollerDataSource {
public:
    int rows = 0;
    float rowHeight = 345;
    engine::Handle<CountingCell> prefab;

    int GetNumberOfCells(RecyclingScroller&) override { return rows; }
    float GetCellViewSize(RecyclingScroller&, int) override { return rowHeight; }
    ScrollerCellView* GetCellView(RecyclingScroller& scroller, int dataIndex, int) override
    {
        // The scroller hands back a view made from the prefab, perhaps one that showed another row
        // before, so the name and row must be overwritten. The cast holds because the prefab is a
        // CountingCell.
        auto* view = static_cast<CountingCell*>(scroller.GetCellView(*prefab));
        view->gameObject().setName("Cell " + std::to_string(dataIndex));
        view->shownRow = dataIndex;
        return view;
    }
};

// Also checks that the scroller's index for each view matches the row the source filled it for,
// which would fail if a reused view kept its old content.
std::set<int> shownRows(const RecyclingScroller& scroller)
{
    std::set<int> rows;
    for (ScrollerCellView* view : scroller.activeCellViews()) {
        EXPECT_EQ(view->dataIndex(), static_cast<CountingCell*>(view)->shownRow);
        rows.insert(view->dataIndex());
    }
    return rows;
}

} // namespace

class RecyclingScrollerTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        auto& registry = engine::ComponentRegistry::instance();
        registry.add<CountingCell>("CountingCell");
        registry.add<RowSource>("RowSource");
        canvas_ = makeCanvas("Canvas");
        auto* templateObject = makeElement("RowTemplate", canvas_, {400, 345});
        auto* prefab = templateObject->addComponent<CountingCell>();
        templateObject->setActive(false);
        auto* list = makeImage("List", canvas_, {400, 690});
        scroller_ = list->addComponent<RecyclingScroller>();
        source_ = list->addComponent<RowSource>();
        source_->prefab = engine::Handle<CountingCell>(prefab);
        // Reset last, so that whatever the template did to the counters while it was built is left
        // out.
        CountingCell::enables = CountingCell::disables = 0;
    }

    engine::GameObject* canvas_ = nullptr;
    RecyclingScroller* scroller_ = nullptr;
    RowSource* source_ = nullptr;
};

TEST_F(RecyclingScrollerTest, TenThousandRowsKeepOnlyTheVisibleViewsAndRecycleThem)
{
    source_->rows = 10000;
    scroller_->setDataSource(source_);
    // The argument is the normalized position to start from: 0 is the top, 1 the end.
    scroller_->ReloadData(0.0f);
    EXPECT_EQ(scroller_->NumberOfCells(), 10000);
    // The list is 690 high and rows are 345, so exactly two fit when the position falls on a row
    // boundary.
    EXPECT_EQ(shownRows(*scroller_), (std::set<int>{0, 1}));

    // Steps of 57 stop mostly between boundaries, where a third row is partly visible but never a
    // fourth.
    for (float position = 0; position < 345 * 40; position += 57) {
        scroller_->SetScrollPosition(position);
        EXPECT_LE(scroller_->activeCellViews().size(), 3u);
    }
    scroller_->JumpToDataIndex(5000);
    EXPECT_EQ(shownRows(*scroller_), (std::set<int>{5000, 5001}));
    // Ten units past the boundary, row 5000 is still partly in view and row 5002 has come in.
    scroller_->SetScrollPosition(scroller_->ScrollPosition() + 10);
    EXPECT_EQ(shownRows(*scroller_), (std::set<int>{5000, 5001, 5002}));

    // Three views were ever made; every row that left took its view's onDisable with it.
    EXPECT_EQ(scroller_->activeCellViews().size() + scroller_->pooledCellViewCount(), 3u);
    EXPECT_EQ(scroller_->container()->childCount(), 3u);
    EXPECT_EQ(CountingCell::enables - CountingCell::disables, 3);
    // The loop ends at 13794, with rows 0 to 38 gone; the jump then drops rows 39 to 41, which
    // makes 42 rows that left.
    EXPECT_GT(CountingCell::disables, 40);

    scroller_->ReloadData(1.0f);
    EXPECT_EQ(shownRows(*scroller_), (std::set<int>{9998, 9999}));
    EXPECT_FLOAT_EQ(scroller_->NormalizedScrollPosition(), 1.0f);
}

TEST_F(RecyclingScrollerTest, ReloadWithoutADataSourceOrRowsShowsNothing)
{
    // No source has been set yet; the reload and the frame after it must cope and count no rows.
    scroller_->ReloadData(0.5f);
    EXPECT_EQ(scroller_->NumberOfCells(), 0);
    step();

    scroller_->setDataSource(source_);
    source_->rows = 3;
    scroller_->ReloadData(0.0f);
    EXPECT_EQ(shownRows(*scroller_), (std::set<int>{0, 1}));
    // The scroller does not watch the source, so a changed row count needs another reload. The two
    // views then go to the pool.
    source_->rows = 0;
    scroller_->ReloadData(0.0f);
    EXPECT_TRUE(scroller_->activeCellViews().empty());
    EXPECT_EQ(scroller_->pooledCellViewCount(), 2);

    // Any component is accepted by the compiler; whether it is a data source is checked at run
    // time and reported in the log.
    scroller_->setDataSource(canvas_->getComponent<engine::Canvas>());
    EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Error, "not a scroller data source"));
}

TEST_F(RecyclingScrollerTest, DraggingScrollsTheListWithInertia)
{
    source_->rows = 100;
    scroller_->setDataSource(source_);
    scroller_->ReloadData(0.0f);
    engine::EventSystem::pointerDown(0, {270, 480});
    // The pointer goes up by 150 in total and the list scrolls forward. The check below asks for
    // at least 100, which leaves room for movement used up in starting the drag.
    engine::EventSystem::pointerMove(0, {270, 530});
    engine::EventSystem::pointerMove(0, {270, 630});
    engine::EventSystem::pointerUp(0, {270, 630});
    step();
    const float released = scroller_->ScrollPosition();
    EXPECT_GE(released, 100.0f);
    step(10);
    EXPECT_GT(scroller_->ScrollPosition(), released);
    // How far inertia carries the list is not fixed, so the expectation follows from the position:
    // row 0 is visible until 345 has been scrolled.
    EXPECT_EQ(shownRows(*scroller_).count(0), scroller_->ScrollPosition() < 345 ? 1u : 0u);
}
