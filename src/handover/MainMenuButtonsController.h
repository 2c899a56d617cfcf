#pragma once

namespace handover {

// The main menu's left menu: which layout to reopen when the menu scene next
// starts.
struct MainMenuButtonsController {
    // Open the inventory layout (raised by inventory, craft and market actions
    // before they leave for "Roulete" or "Gunreview").
    static inline bool inventory = false;
    // Open the shop (raised by the shop's preview action).
    static inline bool shop = false;
};

} // namespace handover
