#pragma once

#include "engine/core/Handle.h"

// A tab of the inventory screen's tab bar: its button object and the
// layout it shows.
class ButtonAndLayout {
public:
    engine::ObjectHandle button;
    engine::ObjectHandle layout;

    ButtonAndLayout(engine::ObjectHandle button, engine::ObjectHandle layout)
        : button(std::move(button)), layout(std::move(layout))
    {
    }
};
