/*
 * Checks where the grid and vertical layout groups put their children, and how a scroll rect moves
 * its content. The layout tests set the group's fields, call rebuild() and compare the children's
 * world rectangles in screen pixels with y pointing up. The scroll test moves the content both by
 * normalized position and by pointer drags, with frames run in between so that input and inertia
 * take effect.
 */
#include "UiTest.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

using engine::Rect;
using engine::RectTransform;

using LayoutTest = UiTest;

TEST_F(LayoutTest, GridPlacesActiveChildrenInRowsOnRebuild)
{
    auto* canvas = makeCanvas("Canvas");
    auto* grid = makeElement("Grid", canvas, {340, 400});
    auto* layout = grid->addComponent<engine::GridLayoutGroup>();
    layout->cellSize = {100, 50};
    layout->spacing = {10, 5};
    layout->paddingLeft = 10;
    layout->paddingTop = 20;
    std::vector<engine::GameObject*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(makeElement("Cell" + std::to_string(i), grid, {1, 1}));
    // An inactive child takes no slot, so cells 0, 2, 3 and 4 are laid out as if they were
    // neighbours.
    cells[1]->setActive(false);

    // The first cell starts at x = 100 + 10 and its top is at 680 - 20 = 660, so its bottom is
    // 610. Three columns need 3 * 100 + 2 * 10 = 320 of the 330 left by the padding. Cell 4 is the
    // fourth active one and opens the second row, at 610 - 50 - 5 = 555.
    layout->rebuild();
    // The grid's top-left corner is at (100, 680) on the screen; three columns fit.
    EXPECT_EQ(layout->columnCount(4, 330), 3);
    EXPECT_EQ(RectTransform::of(*cells[0]).worldRect(), (Rect{110, 610, 100, 50}));
    EXPECT_EQ(RectTransform::of(*cells[2]).worldRect(), (Rect{220, 610, 100, 50}));
    EXPECT_EQ(RectTransform::of(*cells[4]).worldRect(), (Rect{110, 555, 100, 50}));

    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 1;
    layout->rebuild();
    // In a single column cell 3 is the third active child, two steps of 55 below 610.
    EXPECT_EQ(RectTransform::of(*cells[3]).worldRect(), (Rect{110, 500, 100, 50}));
}

TEST_F(LayoutTest, VerticalGroupStacksAndCanControlSizes)
{
    auto* canvas = makeCanvas("Canvas");
    auto* column = makeElement("Column", canvas, {200, 300});
    auto* layout = column->addComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 10;
    auto* first = makeElement("First", column, {50, 40});
    auto* second = makeElement("Second", column, {80, 60});

    // The column's top is at 480 + 150 = 630. The first child keeps its height of 40 and sits at
    // 590; the second is at 590 - 10 - 60 = 520.
    layout->rebuild();
    EXPECT_EQ(RectTransform::of(*first).worldRect(), (Rect{170, 590, 50, 40}));
    EXPECT_EQ(RectTransform::of(*second).worldRect(), (Rect{170, 520, 80, 60}));

    // The group now sets the sizes: both children get the full width of 200 and half of the height
    // without the gap, (300 - 10) / 2 = 145.
    layout->childControlWidth = true;
    layout->childControlHeight = true;
    layout->rebuild();
    EXPECT_EQ(RectTransform::of(*second).worldRect(), (Rect{170, 330, 200, 145}));
}

TEST_F(LayoutTest, ScrollRectDragsClampsAndCarriesOnWithInertia)
{
    auto* canvas = makeCanvas("Canvas");
    auto* view = makeImage("View", canvas, {200, 200});
    auto* content = makeElement("Content", view, {200, 1000});
    auto& contentArea = RectTransform::of(*content);
    // Hangs the content from the view's top edge, so an anchored y of 0 is the start of the list
    // and larger values move it up.
    contentArea.anchorMin = contentArea.anchorMax = contentArea.pivot = {0.5f, 1.0f};
    contentArea.setAnchoredPosition({0, 0});
    auto* scroll = view->addComponent<engine::ScrollRect>();
    scroll->content = engine::Handle<RectTransform>(&contentArea);
    scroll->horizontal = false;

    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.0f);
    scroll->setNormalizedPosition({0, 0.5f});
    // The content is 800 longer than the view, so halfway means 400. A normalized y of 1 is the
    // top and 0 the bottom.
    EXPECT_FLOAT_EQ(contentArea.anchoredPosition().y, 400.0f);

    // Pull far past the end: the content stops at the bottom.
    scroll->setNormalizedPosition({0, 1});
    engine::EventSystem::pointerDown(0, {270, 480});
    // The pointer travels 1000 pixels up, more than the 800 the content can move.
    for (int y = 480; y <= 1480; y += 100)
        engine::EventSystem::pointerMove(0, {270, float(y)});
    step();
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.0f);

    scroll->setNormalizedPosition({0, 1});
    engine::EventSystem::pointerDown(0, {270, 480});
    engine::EventSystem::pointerMove(0, {270, 500});
    engine::EventSystem::pointerMove(0, {270, 520});
    engine::EventSystem::pointerUp(0, {270, 520});
    step();
    // Read after the frame that handles the release, so later growth can come only from inertia.
    const float released = contentArea.anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 0.0f);
    step(5);
    EXPECT_GT(contentArea.anchoredPosition().y, released);
    step(400);
    // The comparison is exact: the velocity must really become zero and not just get small.
    EXPECT_EQ(scroll->velocity(), (glm::vec2{0, 0}));
}
