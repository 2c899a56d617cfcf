#include "engine/platform/QuadTessellator.h"

#include <algorithm>
#include <cmath>

namespace engine::platform {

namespace {

// Maps the unit square of a quad onto its screen corners and its sprite UVs.
struct QuadFrame {
    glm::vec2 origin, xAxis, yAxis;
    glm::vec4 uv;
    std::uint8_t color[4];

    QuadFrame(const QuadCommand& quad)
        : origin(quad.corners[0]), xAxis(quad.corners[3] - quad.corners[0]),
          yAxis(quad.corners[1] - quad.corners[0]), uv(quad.uv)
    {
        for (int i = 0; i < 4; ++i)
            color[i] = static_cast<std::uint8_t>(std::lround(std::clamp(quad.color[i], 0.0f, 1.0f) * 255.0f));
    }

    Vertex2D vertex(glm::vec2 local, glm::vec2 uvLocal) const
    {
        Vertex2D v;
        v.position = origin + local.x * xAxis + local.y * yAxis;
        v.uv = {uv.x + uvLocal.x * (uv.z - uv.x), uv.y + uvLocal.y * (uv.w - uv.y)};
        std::copy(color, color + 4, v.color);
        return v;
    }
    Vertex2D vertex(glm::vec2 local) const { return vertex(local, local); }
};

void appendTriangle(std::vector<Vertex2D>& out, const Vertex2D& a, const Vertex2D& b, const Vertex2D& c)
{
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// A cell of the unit square from `lo` to `hi`, with texture cell `uvLo`..`uvHi`.
void appendCell(const QuadFrame& frame, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi,
                std::vector<Vertex2D>& out)
{
    if (hi.x <= lo.x || hi.y <= lo.y)
        return;
    Vertex2D bl = frame.vertex(lo, uvLo);
    Vertex2D tl = frame.vertex({lo.x, hi.y}, {uvLo.x, uvHi.y});
    Vertex2D tr = frame.vertex(hi, uvHi);
    Vertex2D br = frame.vertex({hi.x, lo.y}, {uvHi.x, uvLo.y});
    appendTriangle(out, bl, tl, tr);
    appendTriangle(out, bl, tr, br);
}

// A stretch of one axis of a quad, in unit-square fractions of the screen
// rectangle (lo, hi) and of the sprite (uvLo, uvHi).
struct Segment {
    float lo, hi, uvLo, uvHi;
};

// A quad repeats its middle at most this many times per axis; a smaller
// tile is drawn larger so that a tiny sprite over a large rectangle stays
// cheap.
constexpr int kMaxTilesPerAxis = 64;

// One axis of a sliced or tiled quad `length` screen pixels long: the two
// borders (screen pixels, already fitted), the sprite's middle between
// uvLo..uvHi, stretched when `tile` is 0, else repeated every `tile` screen
// pixels with the last tile cut.
std::vector<Segment> axisSegments(float length, float borderLo, float borderHi, float uvLo, float uvHi, float tile)
{
    std::vector<Segment> segments;
    const float a = borderLo, b = length - borderHi;
    segments.push_back({0.0f, a / length, 0.0f, uvLo});
    if (tile <= 0.0f || b <= a) {
        segments.push_back({a / length, b / length, uvLo, uvHi});
    } else {
        tile = std::max(tile, (b - a) / kMaxTilesPerAxis);
        for (float start = a; start < b - 1e-4f; start += tile) {
            const float end = std::min(start + tile, b);
            segments.push_back({start / length, end / length, uvLo, uvLo + (uvHi - uvLo) * (end - start) / tile});
        }
    }
    segments.push_back({b / length, 1.0f, uvHi, 1.0f});
    return segments;
}

void appendSlicedOrTiled(const QuadCommand& quad, const QuadFrame& frame, std::vector<Vertex2D>& out)
{
    float width = glm::length(frame.xAxis);
    float height = glm::length(frame.yAxis);
    if (width <= 0.0f || height <= 0.0f)
        return;
    float spriteW = std::abs(quad.uv.z - quad.uv.x) * static_cast<float>(quad.texture.width);
    float spriteH = std::abs(quad.uv.w - quad.uv.y) * static_cast<float>(quad.texture.height);
    glm::vec4 border = glm::max(quad.border, glm::vec4(0.0f));
    glm::vec4 screenBorder = border * quad.borderScale;
    // Borders wider than the rectangle shrink together, keeping their ratio.
    float shrinkX = screenBorder.x + screenBorder.z > width ? width / (screenBorder.x + screenBorder.z) : 1.0f;
    float shrinkY = screenBorder.y + screenBorder.w > height ? height / (screenBorder.y + screenBorder.w) : 1.0f;

    // Texture coordinates of the borders, relative to the sprite's UV box.
    float u1 = spriteW > 0 ? border.x / spriteW : 0.0f, u2 = spriteW > 0 ? 1.0f - border.z / spriteW : 1.0f;
    float v1 = spriteH > 0 ? border.y / spriteH : 0.0f, v2 = spriteH > 0 ? 1.0f - border.w / spriteH : 1.0f;
    bool tiled = quad.mode == QuadMode::Tiled;
    float tileW = tiled ? (spriteW - border.x - border.z) * quad.borderScale : 0.0f;
    float tileH = tiled ? (spriteH - border.y - border.w) * quad.borderScale : 0.0f;

    std::vector<Segment> columns =
        axisSegments(width, screenBorder.x * shrinkX, screenBorder.z * shrinkX, u1, u2, std::max(tileW, 0.0f));
    std::vector<Segment> rows =
        axisSegments(height, screenBorder.y * shrinkY, screenBorder.w * shrinkY, v1, v2, std::max(tileH, 0.0f));
    for (const Segment& row : rows)
        for (const Segment& column : columns)
            appendCell(frame, {column.lo, row.lo}, {column.hi, row.hi}, {column.uvLo, row.uvLo},
                       {column.uvHi, row.uvHi}, out);
}

// The point where a ray from the centre at `angle` (0 = up, clockwise)
// leaves the unit square.
glm::vec2 perimeterPoint(float angle, bool clockwise)
{
    glm::vec2 direction(std::sin(angle) * (clockwise ? 1.0f : -1.0f), std::cos(angle));
    float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
    return glm::vec2(0.5f) + reach * direction;
}

void appendRadial(const QuadCommand& quad, const QuadFrame& frame, float amount, std::vector<Vertex2D>& out)
{
    constexpr float twoPi = 6.28318530718f;
    float end = amount * twoPi;
    std::vector<float> angles{0.0f};
    for (float corner : {0.125f, 0.375f, 0.625f, 0.875f})
        if (corner * twoPi < end)
            angles.push_back(corner * twoPi);
    angles.push_back(end);

    Vertex2D centre = frame.vertex(glm::vec2(0.5f));
    for (std::size_t i = 0; i + 1 < angles.size(); ++i)
        appendTriangle(out, centre, frame.vertex(perimeterPoint(angles[i], quad.fillClockwise)),
                       frame.vertex(perimeterPoint(angles[i + 1], quad.fillClockwise)));
}

} // namespace

void QuadTessellator::append(const QuadCommand& quad, std::vector<Vertex2D>& out)
{
    QuadFrame frame(quad);
    switch (quad.mode) {
    case QuadMode::Simple:
        appendCell(frame, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(1.0f), out);
        return;
    case QuadMode::Sliced:
    case QuadMode::Tiled:
        appendSlicedOrTiled(quad, frame, out);
        return;
    case QuadMode::Filled: {
        float amount = std::clamp(quad.fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f)
            return;
        bool fromFar = quad.fillOrigin == 1;
        if (quad.fillMethod == FillMethod::Horizontal) {
            glm::vec2 lo(fromFar ? 1.0f - amount : 0.0f, 0.0f), hi(fromFar ? 1.0f : amount, 1.0f);
            appendCell(frame, lo, hi, lo, hi, out);
        } else if (quad.fillMethod == FillMethod::Vertical) {
            glm::vec2 lo(0.0f, fromFar ? 1.0f - amount : 0.0f), hi(1.0f, fromFar ? 1.0f : amount);
            appendCell(frame, lo, hi, lo, hi, out);
        } else {
            appendRadial(quad, frame, amount, out);
        }
        return;
    }
    }
}

void QuadTessellator::appendRect(glm::vec2 min, glm::vec2 max, glm::vec4 uv, glm::vec4 color,
                                 std::vector<Vertex2D>& out)
{
    QuadCommand quad;
    quad.corners = {glm::vec2(min.x, min.y), glm::vec2(min.x, max.y), glm::vec2(max.x, max.y),
                    glm::vec2(max.x, min.y)};
    quad.uv = uv;
    quad.color = color;
    append(quad, out);
}

} // namespace engine::platform
