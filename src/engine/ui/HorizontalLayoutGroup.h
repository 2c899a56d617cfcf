#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

// A row of children, from the left.
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
    static void describe(ComponentType::Builder<HorizontalLayoutGroup>& type) { describeLinear(type); }
};

} // namespace engine
