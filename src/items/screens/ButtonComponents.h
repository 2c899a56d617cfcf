#pragma once

#include "engine/core/Handle.h"

namespace engine {
class Text;
}

// The parts of one shop tab button that change with selection.
class ButtonComponents {
public:
    engine::Handle<engine::Text> title;
    engine::ObjectHandle gradient;   // shown only on the selected tab
    engine::ObjectHandle background; // the button's object, whose image is tinted
};
