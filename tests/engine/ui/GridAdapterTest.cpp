/*
 * Checks that a grid adapter keeps view holders just for the cells in its viewport, reuses them
 * when items change, and can scroll smoothly to an item. NamingGrid supplies the two hooks the
 * adapter calls: one makes a holder from the cell template, the other names the cell after its
 * item index. The tests change the items or scroll, then compare the visible holders with an
 * expected run of indices and watch how many holders were ever created.
 */
#include "UiTest.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/GridAdapter.h"

using engine::BaseViewsHolder;
using engine::GridAdapter;

namespace {

class NamedHolder : public BaseViewsHolder {
public:
    engine::GameObject* label = nullptr;
    // Looks up the child once per holder; the first test asserts that it was found, which shows
    // that this hook ran.
    void CollectViews() override { label = root->find("Label"); }
};

// A grid that names each cell after its item.
class NamingGrid : public GridAdapter {
public:
    engine::ObjectHandle itemPrefab;
    int created = 0;

protected:
    std::unique_ptr<BaseViewsHolder> CreateViewsHolder(int itemIndex) override
    {
        auto holder = std::make_unique<NamedHolder>();
        holder->Init(*itemPrefab, *content(), itemIndex);
        ++created;
        return holder;
    }
    // Runs again when a holder is reused, so the name must be set from the current itemIndex each
    // time.
    void UpdateViewsHolder(BaseViewsHolder& holder) override
    {
        holder.root->setName("Item " + std::to_string(holder.itemIndex));
    }
};

// Returns the visible indices in the adapter's order and also checks that each cell was renamed
// for its index and is active, although the template is not.
std::vector<int> shownItems(const GridAdapter& grid)
{
    std::vector<int> items;
    for (BaseViewsHolder* holder : grid.visibleHolders()) {
        EXPECT_EQ(holder->root->name(), "Item " + std::to_string(holder->itemIndex));
        EXPECT_TRUE(holder->root->activeSelf());
        items.push_back(holder->itemIndex);
    }
    return items;
}

// Both ends are included; the result is empty when last is below first.
std::vector<int> range(int first, int last)
{
    std::vector<int> values;
    for (int i = first; i <= last; ++i)
        values.push_back(i);
    return values;
}

} // namespace

class GridAdapterTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        engine::ComponentRegistry::instance().add<NamingGrid>("NamingGrid");
        auto* canvas = makeCanvas("Canvas");
        auto* prefab = makeElement("CellTemplate", canvas, {100, 100});
        makeElement("Label", prefab, {100, 20});
        prefab->setActive(false);
        grid_ = makeElement("Grid", canvas, {400, 250})->addComponent<NamingGrid>();
        grid_->itemPrefab = prefab->handle();
        grid_->cellsPerLine = 4;
        grid_->cellSize = {100, 100};
    }

    NamingGrid* grid_ = nullptr;
};

TEST_F(GridAdapterTest, ItemOperationsKeepHoldersForVisibleCellsOnly)
{
    grid_->ResetItems(100);
    // The viewport is 250 high, so it shows two full rows and half of a third: 3 rows of 4 cells,
    // items 0 to 11.
    EXPECT_EQ(shownItems(*grid_), range(0, 11));
    EXPECT_EQ(grid_->created, 12);
    // The cast holds because CreateViewsHolder makes nothing but NamedHolder.
    auto* holder = static_cast<NamedHolder*>(grid_->visibleHolders().front());
    ASSERT_NE(holder->label, nullptr);

    grid_->RemoveItems(0, 95);
    EXPECT_EQ(grid_->GetItemsCount(), 5);
    EXPECT_EQ(shownItems(*grid_), range(0, 4));
    // Of the 12 holders, 5 are still in use and the other 7 wait in the pool.
    EXPECT_EQ(grid_->pooledHolderCount(), 7);

    // Asks for more than there is: of 5 items only those at 3 and 4 can go, which leaves 3.
    grid_->RemoveItems(3, 50);
    EXPECT_EQ(grid_->GetItemsCount(), 3);
    grid_->InsertItems(1, 6);
    EXPECT_EQ(shownItems(*grid_), range(0, 8));
    // The 9 visible cells were filled from the pool, so no new holder was needed.
    EXPECT_EQ(grid_->created, 12);

    grid_->ResetItems(0);
    EXPECT_TRUE(shownItems(*grid_).empty());
}

TEST_F(GridAdapterTest, SmoothScrollGlidesAndReportsArrival)
{
    grid_->ResetItems(100);
    bool arrived = false;
    grid_->SmoothScrollTo(99, 0.5f, 0.0f, 0.0f, [&] { arrived = true; });
    // Ten frames are too few for the half-second glide; the next twenty complete it.
    step(10);
    EXPECT_FALSE(arrived);
    EXPECT_GT(grid_->scrollPosition(), 0.0f);
    step(20);
    EXPECT_TRUE(arrived);
    // The last row can only come up to the viewport's bottom.
    EXPECT_FLOAT_EQ(grid_->scrollPosition(), 2500.0f - 250.0f);
    // 100 items make 25 rows, 2500 in height. From 2250 on, rows 22 to 24 are in view, which are
    // items 88 to 99.
    EXPECT_EQ(shownItems(*grid_), range(88, 99));
    // Between two row positions the viewport can touch four rows, so up to 4 * 4 = 16 holders may
    // be needed on the way.
    EXPECT_LE(grid_->created, 16);
}
