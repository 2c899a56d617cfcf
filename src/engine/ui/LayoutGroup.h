#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace engine {

class RectTransform;

// The base of the layout groups: places the active children of its element
// inside its rectangle less the padding, from the top-left corner. Children
// are anchored at the top-left; their pivots are kept. Layout runs every
// lateUpdate and at once on rebuild() (after adding or removing children).
class LayoutGroup : public Component {
public:
    int paddingLeft = 0;
    int paddingRight = 0;
    int paddingTop = 0;
    int paddingBottom = 0;

    template <class T>
    static void describePadding(ComponentType::Builder<T>& type)
    {
        type.field("paddingLeft", static_cast<int T::*>(&LayoutGroup::paddingLeft))
            .field("paddingRight", static_cast<int T::*>(&LayoutGroup::paddingRight))
            .field("paddingTop", static_cast<int T::*>(&LayoutGroup::paddingTop))
            .field("paddingBottom", static_cast<int T::*>(&LayoutGroup::paddingBottom));
    }

    // Lays the children out now.
    void rebuild();

protected:
    void lateUpdate() override { rebuild(); }

    // Places the children; `area` is the padded rectangle's size.
    virtual void arrange(const std::vector<RectTransform*>& children, glm::vec2 area) = 0;
    // Puts a child's top-left corner at `offset` (x right, y down from the
    // padded top-left) with the given size.
    void place(RectTransform& child, glm::vec2 offset, glm::vec2 size) const;
};

} // namespace engine
