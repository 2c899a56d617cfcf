#pragma once

#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle: (x, y) is the lower-left corner, y grows upward.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    bool operator==(const Rect&) const = default;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {xMax(), yMax()}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Inclusive of the lower and left edges, exclusive of the upper and right.
    bool contains(glm::vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    bool overlaps(const Rect& o) const
    {
        return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax();
    }

    static Rect fromMinMax(glm::vec2 lo, glm::vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
};

} // namespace engine
