/*
 * Feeds hand-built quad commands to the tessellator and checks the plain triangle list it appends,
 * three vertices to a triangle. Coverage is measured by area, placement by the highest corner, and
 * texture mapping by the UV found at a known position. The vertex count tells how many cells a
 * sliced or tiled quad was cut into, at six vertices a cell.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/QuadTessellator.h"

using namespace engine::platform;

namespace {

// Corners go bottom-left, top-left, top-right, bottom-right with y up. UVs belong to the place in
// this order, so another order would turn or mirror the sprite.
QuadCommand rectQuad(glm::vec2 min, glm::vec2 max)
{
    QuadCommand quad;
    quad.corners = {glm::vec2(min.x, min.y), glm::vec2(min.x, max.y), glm::vec2(max.x, max.y),
                    glm::vec2(max.x, min.y)};
    return quad;
}

// Area covered by the triangles (they never overlap for one quad).
float area(const std::vector<Vertex2D>& v)
{
    float sum = 0.0f;
    // Written as i + 2 < size because size() - 2 would wrap around for an empty list.
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        glm::vec2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
        // Half the cross product of two edges; the absolute value makes the winding of a triangle
        // irrelevant.
        sum += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return sum;
}

glm::vec2 maxPosition(const std::vector<Vertex2D>& v)
{
    // Starts below every coordinate used here; an empty list gives back this value.
    glm::vec2 high(-1e9f);
    for (const Vertex2D& x : v)
        high = glm::max(high, x.position);
    return high;
}

} // namespace

TEST(QuadTessellator, SimpleQuadCoversItsRectWithSpriteUvsAndColour)
{
    QuadCommand quad = rectQuad({10, 20}, {110, 70});
    // Left, bottom, right and top of the sprite in its texture, so x = 10 must get u = 0.25 and y
    // = 20 must get v = 0.5.
    quad.uv = {0.25f, 0.5f, 0.75f, 1.0f};
    quad.color = {1.0f, 0.5f, 0.0f, 1.0f};
    std::vector<Vertex2D> out;
    QuadTessellator::append(quad, out);
    ASSERT_EQ(out.size(), 6u);
    EXPECT_FLOAT_EQ(area(out), 100.0f * 50.0f);
    for (const Vertex2D& v : out) {
        // A corner's UV is the sprite UV of that corner.
        EXPECT_FLOAT_EQ(v.uv.x, v.position.x == 10 ? 0.25f : 0.75f);
        EXPECT_FLOAT_EQ(v.uv.y, v.position.y == 20 ? 0.5f : 1.0f);
        EXPECT_EQ(v.color[0], 255);
        // 0.5 * 255 is 127.5, so the conversion to bytes has to round and not cut off.
        EXPECT_EQ(v.color[1], 128);
        EXPECT_EQ(v.color[2], 0);
    }
}

TEST(QuadTessellator, RotatedCornersAreFollowed)
{
    QuadCommand quad;
    // A 10x10 square turned by 90 degrees around the origin.
    quad.corners = {glm::vec2(0, 0), glm::vec2(-10, 0), glm::vec2(-10, 10), glm::vec2(0, 10)};
    std::vector<Vertex2D> out;
    QuadTessellator::append(quad, out);
    EXPECT_FLOAT_EQ(area(out), 100.0f);
    for (const Vertex2D& v : out) {
        // This is the second corner, the sprite's top left, so it keeps UV (0, 1) although the
        // turn has brought it down to y = 0.
        if (v.position == glm::vec2(-10, 0)) {
            EXPECT_EQ(v.uv, glm::vec2(0, 1));
        }
    }
}

TEST(QuadTessellator, SlicedKeepsBordersAtTheirPixelSize)
{
    QuadCommand quad = rectQuad({0, 0}, {200, 100});
    quad.mode = QuadMode::Sliced;
    quad.texture.width = 40;
    quad.texture.height = 40;
    quad.border = {10, 10, 10, 10};
    std::vector<Vertex2D> out;
    QuadTessellator::append(quad, out);
    // Three columns by three rows, each cell with two triangles of its own.
    ASSERT_EQ(out.size(), 9u * 6u);
    EXPECT_FLOAT_EQ(area(out), 200.0f * 100.0f);
    // The inner edge of the left border sits 10 px in, at a quarter of the texture.
    bool found = false;
    for (const Vertex2D& v : out)
        if (v.position.x == 10.0f) {
            EXPECT_FLOAT_EQ(v.uv.x, 0.25f);
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST(QuadTessellator, SlicedBordersWiderThanTheRectShrinkTogether)
{
    QuadCommand quad = rectQuad({0, 0}, {30, 100});
    quad.mode = QuadMode::Sliced;
    quad.texture.width = 64;
    quad.texture.height = 64;
    quad.border = {20, 0, 40, 0};  // 60 px of borders in a 30 px wide rect
    std::vector<Vertex2D> out;
    QuadTessellator::append(quad, out);
    // Both borders shrink by 30 / 60, so 20 and 40 px become 10 and 20. They meet at x = 10 and
    // the middle column has no width, which leaves 0, 10 and 30 as the only x positions.
    EXPECT_FLOAT_EQ(area(out), 30.0f * 100.0f);
    for (const Vertex2D& v : out)
        EXPECT_TRUE(std::abs(v.position.x) < 1e-4f || std::abs(v.position.x - 10.0f) < 1e-4f ||
                    std::abs(v.position.x - 30.0f) < 1e-4f)
            << v.position.x;
}

TEST(QuadTessellator, TiledRepeatsTheMiddleAtItsPixelSizeAndCutsTheLastTile)
{
    // A 40 x 20 sprite: without borders the whole sprite repeats; with a
    // 10 px left and right border only the 20 px middle does, between
    // borders kept at their size. Columns are listed as (right edge, u there).
    const struct {
        const char* name;
        glm::vec4 border;
        float scale;
        // Without borders 100 / 40 gives two whole tiles and one cut at half, u = 0.5. At twice
        // the size a tile is 80 px, and the remaining 20 px end at u = 0.25. With side borders the
        // 80 px between them hold four tiles of 20 px, each ending at u = 30 / 40.
        std::vector<std::pair<float, float>> columns;
        // A height of 30 needs a whole and a half tile of 20 px, but only a part of one 40 px tile
        // at scale 2.
        int rows;
    } cases[] = {
        {"no borders", {0, 0, 0, 0}, 1.0f, {{40, 1}, {80, 1}, {100, 0.5f}}, 2},
        {"no borders at twice the size", {0, 0, 0, 0}, 2.0f, {{80, 1}, {100, 0.25f}}, 1},
        {"side borders", {10, 0, 10, 0}, 1.0f, {{10, 0.25f}, {30, 0.75f}, {50, 0.75f}, {70, 0.75f}, {90, 0.75f}, {100, 1}}, 2},
    };
    for (const auto& c : cases) {
        QuadCommand quad = rectQuad({0, 0}, {100, 30});
        quad.mode = QuadMode::Tiled;
        quad.texture.width = 40;
        quad.texture.height = 20;
        quad.border = c.border;
        quad.borderScale = c.scale;
        std::vector<Vertex2D> out;
        QuadTessellator::append(quad, out);
        ASSERT_EQ(out.size(), c.columns.size() * c.rows * 6u) << c.name;
        EXPECT_FLOAT_EQ(area(out), 100.0f * 30.0f) << c.name;
        // The bottom row's cells in order: each ends at its right edge with its u.
        for (std::size_t i = 0; i < c.columns.size(); ++i) {
            // Vertex 2 of a cell is its top right corner. Cells come row by row from the bottom
            // and from left to right, so the first columns.size() cells are the bottom row.
            const Vertex2D& topRight = out[i * 6 + 2];
            EXPECT_FLOAT_EQ(topRight.position.x, c.columns[i].first) << c.name << ", column " << i;
            EXPECT_FLOAT_EQ(topRight.uv.x, c.columns[i].second) << c.name << ", column " << i;
        }
    }

    // A tiny sprite over a wide rectangle repeats at most 64 times a row.
    QuadCommand wide = rectQuad({0, 0}, {10000, 1});
    wide.mode = QuadMode::Tiled;
    wide.texture.width = 1;
    wide.texture.height = 1;
    std::vector<Vertex2D> out;
    QuadTessellator::append(wide, out);
    // One pixel tiles would need 10000 columns. The limit bounds the vertex count, and the 64
    // cells must still cover the whole width.
    EXPECT_EQ(out.size(), 64u * 6u);
    EXPECT_FLOAT_EQ(area(out), 10000.0f);
}

TEST(QuadTessellator, FilledCoversTheFilledShare)
{
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        float expectedArea;
        // Needed beside the area: a quarter filled from the left and one filled from the right
        // both cover 2500, and only the highest corner (25 or 100) tells them apart. The eighth of
        // a circle is the triangle from the centre to the top middle and the top right corner, 50
        // * 50 / 2 = 1250.
        glm::vec2 expectedMax;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, 25 * 100, {25, 100}},
        {FillMethod::Horizontal, 1, 0.25f, 25 * 100, {100, 100}},
        {FillMethod::Vertical, 0, 0.5f, 100 * 50, {100, 50}},
        {FillMethod::Radial360, 0, 0.5f, 100 * 50, {100, 100}},
        {FillMethod::Radial360, 0, 1.0f, 100 * 100, {100, 100}},
        {FillMethod::Radial360, 0, 0.125f, 100 * 100 / 8.0f, {100, 100}},
        {FillMethod::Horizontal, 0, 7.0f, 100 * 100, {100, 100}},   // clamped to 1
    };
    for (const Case& c : cases) {
        QuadCommand quad = rectQuad({0, 0}, {100, 100});
        quad.mode = QuadMode::Filled;
        quad.fillMethod = c.method;
        quad.fillOrigin = c.origin;
        quad.fillAmount = c.amount;
        std::vector<Vertex2D> out;
        QuadTessellator::append(quad, out);
        EXPECT_NEAR(area(out), c.expectedArea, 0.5f) << static_cast<int>(c.method) << " " << c.amount;
        EXPECT_EQ(maxPosition(out), c.expectedMax) << static_cast<int>(c.method) << " " << c.amount;
    }
}

TEST(QuadTessellator, RadialHalfFillClockwiseIsTheRightHalf)
{
    for (bool clockwise : {true, false}) {
        QuadCommand quad = rectQuad({0, 0}, {100, 100});
        quad.mode = QuadMode::Filled;
        quad.fillMethod = FillMethod::Radial360;
        quad.fillAmount = 0.5f;
        quad.fillClockwise = clockwise;
        std::vector<Vertex2D> out;
        QuadTessellator::append(quad, out);
        // The sweep starts at the top middle, so half a turn ends at the bottom middle and stays
        // on one side of x = 50. The tolerance is for vertices on that centre line.
        for (const Vertex2D& v : out)
            EXPECT_TRUE(clockwise ? v.position.x >= 50.0f - 1e-3f : v.position.x <= 50.0f + 1e-3f);
    }
}

TEST(QuadTessellator, NothingForEmptyFillOrDegenerateRect)
{
    std::vector<Vertex2D> out;
    QuadCommand filled = rectQuad({0, 0}, {100, 100});
    filled.mode = QuadMode::Filled;
    filled.fillAmount = 0.0f;
    QuadTessellator::append(filled, out);
    QuadCommand sliced = rectQuad({0, 0}, {0, 100});
    sliced.mode = QuadMode::Sliced;
    // Appends to the same list as the empty fill, so a vertex from either quad would show in the
    // check below.
    QuadTessellator::append(sliced, out);
    EXPECT_TRUE(out.empty());
}
