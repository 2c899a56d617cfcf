#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

// A column of children, from the top.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(false) {}
    static void describe(ComponentType::Builder<VerticalLayoutGroup>& type) { describeLinear(type); }
};

} // namespace engine
