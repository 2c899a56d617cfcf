#pragma once

#include "items/InventoryItem.h"

#include <optional>

// The clicker's taps on the preferences: counters, rank points, balances,
// the automatic burst every 30 manual taps and the free item every 100 taps.
// The screen redraws from the preferences after a tap. Main thread only.
class Clicker {
public:
    struct Result {
        int taps = 0;                    // taps run, the burst's included
        bool burst = false;              // an automatic burst ran (level a above 0)
        bool rankPointGained = false;
        std::optional<InventoryItem> granted; // the last item stored by the tap
    };

    // One tap (`isAuto` for the burst's own taps, which never start a burst).
    static Result click(bool isAuto);

    // Chooses the next free item when both keys are empty: a random weapon
    // row priced 10 to 100. A catalog without one leaves both keys empty.
    static void chooseNextItem();

    // Stores the chosen item in the inventory under a free id, posts it to
    // the acquisition banner and marks the menu for an update; clears the
    // keys in every case. Nothing is stored when a key is empty or no
    // catalog row has them.
    static std::optional<InventoryItem> giveGun();

private:
    static void tap(bool isAuto, Result& result);
};
