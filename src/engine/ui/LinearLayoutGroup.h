#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in one row (horizontal) or one column, `spacing` apart, in
// sibling order. With childControlWidth / childControlHeight the group sets
// that size: the main axis shares the free length equally, the cross axis
// fills the padded area; otherwise each child keeps its size.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;

    template <class T>
    static void describeLinear(ComponentType::Builder<T>& type)
    {
        describePadding(type);
        type.field("spacing", static_cast<float T::*>(&LinearLayoutGroup::spacing))
            .field("childControlWidth", static_cast<bool T::*>(&LinearLayoutGroup::childControlWidth))
            .field("childControlHeight", static_cast<bool T::*>(&LinearLayoutGroup::childControlHeight));
    }

protected:
    explicit LinearLayoutGroup(bool horizontal) : horizontal_(horizontal) {}
    void arrange(const std::vector<RectTransform*>& children, glm::vec2 area) override;

private:
    bool horizontal_;
};

} // namespace engine
