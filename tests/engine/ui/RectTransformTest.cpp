/*
 * Checks the arithmetic that turns anchors, pivot, size and canvas scale into screen rectangles.
 * The first test moves one child through several anchor setups inside a fixed panel. The other two
 * change the canvas scaling or the screen size and call refresh() before they read the scale
 * factor and sizes. Sizes on the canvas are in its own units, while worldRect() gives screen
 * pixels.
 */
#include "UiTest.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using engine::Rect;
using engine::RectTransform;

using RectTransformTest = UiTest;

TEST_F(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle)
{
    auto* canvas = makeCanvas("Canvas");
    auto* panel = makeElement("Panel", canvas, {200, 100});
    auto* child = makeElement("Child", panel, {0, 0});
    auto& area = RectTransform::of(*child);

    struct Case {
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect world;
    };
    // The panel's world rectangle is (170, 430, 200, 100) on the 540 x 960 screen.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 10}, {0, 0}, {260, 475, 20, 10}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {170, 430, 200, 100}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {180, 435, 180, 90}},
        {{0, 1}, {0, 1}, {0, 1}, {30, 40}, {5, -5}, {175, 485, 30, 40}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 40}, {0, 0}, {170, 490, 200, 40}},
    };
    // The same child is reused, so each case sets all five values and the position comes last,
    // since it is measured from the anchors and pivot. In the fourth case the anchor is the
    // panel's top-left corner (170, 530); moved by (5, -5), the child's top is at 525 and, being
    // 40 high, its bottom at 485.
    for (const Case& c : cases) {
        area.anchorMin = c.anchorMin;
        area.anchorMax = c.anchorMax;
        area.pivot = c.pivot;
        area.sizeDelta = c.sizeDelta;
        area.setAnchoredPosition(c.anchoredPosition);
        // Where the anchors span the panel, sizeDelta is added to that span: in the third case 200
        // - 20 = 180 wide and 100 - 10 = 90 high.
        EXPECT_EQ(area.worldRect(), c.world);
        EXPECT_EQ(area.anchoredPosition(), c.anchoredPosition);
    }

    // The anchors now span the panel's width but have no height between them.
    area.anchorMin = {0, 0};
    area.anchorMax = {1, 0};
    area.setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    area.setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 25);
    EXPECT_EQ(area.size(), (glm::vec2{50, 25}));
    // To be 50 wide across a span of 200, sizeDelta.x has to be 50 - 200 = -150.
    EXPECT_FLOAT_EQ(area.sizeDelta.x, -150);
}

TEST_F(RectTransformTest, ScalerMapsReferenceUnitsToScreenPixels)
{
    auto* root = makeCanvas("Canvas");
    auto* canvas = root->getComponent<engine::Canvas>();
    canvas->referenceResolution = {1080, 1920};
    canvas->matchWidthOrHeight = 0.5f;
    canvas->refresh();
    // Width and height both give 540 / 1080 = 960 / 1920 = 0.5, so the match value makes no
    // difference here.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(RectTransform::of(*root).size(), (glm::vec2{1080, 1920}));

    auto* corner = makeElement("Corner", root, {100, 100});
    auto& area = RectTransform::of(*corner);
    // Ties the element's top-right corner to that of the canvas. Its 100 units become 50 pixels,
    // so it starts at 540 - 50 = 490 and 960 - 50 = 910.
    area.anchorMin = area.anchorMax = area.pivot = {1, 1};
    area.setAnchoredPosition({0, 0});
    EXPECT_EQ(area.worldRect(), (Rect{490, 910, 50, 50}));

    engine::Application::setScreenSize(1080, 960);
    // At 0 the width alone decides: 1080 / 1080 = 1, though the height would give 0.5. The canvas
    // is then just 960 units high instead of the reference 1920.
    canvas->matchWidthOrHeight = 0.0f;
    canvas->refresh();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_EQ(RectTransform::of(*root).size(), (glm::vec2{1080, 960}));
}

TEST_F(RectTransformTest, ExpandKeepsTheWholeReferenceRectangleInView)
{
    auto* root = makeCanvas("Canvas");
    auto* canvas = root->getComponent<engine::Canvas>();
    canvas->referenceResolution = {1080, 1920};
    // Expand takes the smaller of the two ratios, so the canvas never gets smaller than the
    // reference in either direction.
    canvas->screenMatchMode = engine::Canvas::ScreenMatchMode::Expand;
    auto* top = makeElement("Top", root, {1080, 100});
    auto& area = RectTransform::of(*top);
    area.anchorMin = area.anchorMax = {0.5f, 0.5f};
    area.setAnchoredPosition({0, 910}); // the top edge of the design
    struct Case {
        int width, height;
        float scale;
        glm::vec2 canvasSize;
    };
    const Case cases[] = {
        {540, 960, 0.5f, {1080, 1920}},    // the design's own shape
        {960, 540, 0.28125f, {3413.333f, 1920}}, // landscape: the height decides, room at the sides
        {540, 1500, 0.5f, {1080, 3000}},   // taller: the width decides, room above and below
    };
    // In the landscape case the ratios are 960 / 1080, about 0.89, and 540 / 1920 = 0.28125. The
    // smaller one wins, and the canvas becomes 960 / 0.28125, about 3413 units wide.
    for (const Case& c : cases) {
        engine::Application::setScreenSize(c.width, c.height);
        canvas->refresh();
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale) << c.width << "x" << c.height;
        EXPECT_NEAR(RectTransform::of(*root).size().x, c.canvasSize.x, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(RectTransform::of(*root).size().y, c.canvasSize.y, 0.01f) << c.width << "x" << c.height;
        const Rect drawn = area.worldRect();
        EXPECT_GE(drawn.x, -0.01f) << c.width << "x" << c.height;
        EXPECT_LE(drawn.xMax(), c.width + 0.01f) << c.width << "x" << c.height;
        // In landscape the top edge lands exactly on the screen's edge, 270 + 960 * 0.28125 = 540,
        // hence the small tolerance.
        EXPECT_LE(drawn.yMax(), c.height + 0.01f) << "the design's top row is on screen at " << c.width << "x" << c.height;
    }
}
