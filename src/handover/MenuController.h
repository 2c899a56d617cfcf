#pragma once

#include "engine/core/Handle.h"
#include "handover/HookSlot.h"

namespace handover {

// The sliding switch between the main menu's layouts. The shell's
// registration fills the two calls.
struct MenuController {
    // A slide is running; taps on tab buttons are ignored meanwhile.
    static inline bool isSwitching = false;
    // Slides from the old layout (empty when none is shown) to the new one in
    // `duration` seconds.
    static inline HookSlot<engine::ObjectHandle, engine::ObjectHandle, float> SwitchToMenu{
        "MenuController::SwitchToMenu"};
    // Shows the layout at once.
    static inline HookSlot<engine::ObjectHandle> SwitchToMenuInstant{"MenuController::SwitchToMenuInstant"};
};

} // namespace handover
