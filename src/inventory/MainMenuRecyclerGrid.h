#pragma once

#include "handover/MainMenuRecyclerGrid.h"

// The example inventory grid; what other code relies on is the inventory
// handle it carries (`database`, `getDatabase()`, kept in the hand-over
// library so the layers below reach it too).
class MainMenuRecyclerGrid : public handover::MainMenuRecyclerGrid {
public:
    // Connects the store to the market, once per process: storing a
    // "nameless" item unlocks it (MarketLockerController).
    static void installHooks();
};
