/*
 * Places children one after another along a main axis; indexing vectors by main and cross lets the
 * same code serve rows and columns.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void LinearLayoutGroup::arrange(const std::vector<RectTransform*>& children, glm::vec2 area)
{
    // With no children, size() - 1 would wrap around and the division below would be by zero.
    if (children.empty())
        return;
    const int main = horizontal_ ? 0 : 1;
    const int cross = 1 - main;
    const bool controlMain = horizontal_ ? childControlWidth : childControlHeight;
    const bool controlCross = horizontal_ ? childControlHeight : childControlWidth;
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    // Three children in 320 with spacing 10 get (320 - 20) / 3 = 100 each.
    const float shared = std::max(0.0f, (area[main] - gaps) / static_cast<float>(children.size()));

    float along = 0.0f;
    for (RectTransform* child : children) {
        glm::vec2 size = child->size();
        if (controlMain)
            size[main] = shared;
        if (controlCross)
            size[cross] = std::max(0.0f, area[cross]);
        glm::vec2 offset{0.0f, 0.0f};
        offset[main] = along;
        place(*child, offset, size);
        along += size[main] + spacing;
    }
}

} // namespace engine
