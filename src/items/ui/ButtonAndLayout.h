#pragma once

#include "engine/core/Handle.h"

// A tab of a tab bar (the inventory screen's or the shop's): its button
// object and the layout it shows.
class ButtonAndLayout {
public:
    engine::ObjectHandle button;
    engine::ObjectHandle layout;

    ButtonAndLayout(engine::ObjectHandle button, engine::ObjectHandle layout)
        : button(std::move(button)), layout(std::move(layout))
    {
    }
};
