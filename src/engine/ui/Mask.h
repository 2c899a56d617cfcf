#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace engine {

// Clips the element's children to its rectangle: they draw and take taps
// only inside it.
class Mask : public Component {
public:
    bool showMaskGraphic = true;

    static void describe(ComponentType::Builder<Mask>& type)
    {
        type.field("showMaskGraphic", &Mask::showMaskGraphic);
    }
};

} // namespace engine
