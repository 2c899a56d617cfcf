/*
 * Turns two opposite corners into a quad in the corner order QuadCommand expects and appends it;
 * the other fields keep their defaults.
 */
#include "engine/platform/DrawList.h"

namespace engine::platform {

void DrawList::addRect(const TextureRef& texture, glm::vec2 min, glm::vec2 max, glm::vec4 color)
{
    QuadCommand quad;
    quad.texture = texture;
    quad.corners = {glm::vec2(min.x, min.y), glm::vec2(min.x, max.y), glm::vec2(max.x, max.y),
                    glm::vec2(max.x, min.y)};
    quad.color = color;
    commands_.push_back(std::move(quad));
}

} // namespace engine::platform
