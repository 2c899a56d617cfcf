#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/DrawList.h"

namespace engine::platform {

// One vertex of the 2D pass: screen position, texture coordinate, colour,
// and which of the batch's textures it samples (set by the renderer).
struct Vertex2D {
    glm::vec2 position;
    glm::vec2 uv;
    std::uint8_t color[4];
    std::uint8_t slot = 0;
    std::uint8_t padding[3] = {0, 0, 0};
};

// Turns quads (simple, sliced, tiled, filled) into triangles on the CPU, so one
// shader and one vertex format draw every 2D element.
class QuadTessellator {
public:
    // Appends the triangles of `quad` to `out` (three vertices each). A fill
    // amount at or below 0 appends nothing; amounts are clamped to [0, 1].
    // Sliced borders that do not fit the rectangle shrink proportionally. A
    // tiled quad repeats the sprite's middle (all of it without borders) at
    // its texel size times borderScale, at most 64 times per axis.
    static void append(const QuadCommand& quad, std::vector<Vertex2D>& out);

    // Appends one axis-aligned textured rectangle (used for glyphs).
    static void appendRect(glm::vec2 min, glm::vec2 max, glm::vec4 uv, glm::vec4 color,
                           std::vector<Vertex2D>& out);
};

} // namespace engine::platform
