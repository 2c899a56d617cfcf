#pragma once

namespace Orlindel::Tallybook {
class SaveFile;
}

// The increased-odds mode, the int preference "IncreasedOdds" (1 on, 0 or
// missing off): switching it on is free, switching it off liquidates the
// whole inventory for half of the gold plus the items' list value. Each
// switch is counted online under "NewStats". Main thread only.
class IncreasedOdds {
public:
    static bool isOn();

    // The list value of every stored item (first price row whose keys equal
    // the item's exactly; StatTrack and stickers do not count, a fragment
    // stack counts one row price) plus the "gold" balance.
    static float priceOfInventory(Orlindel::Tallybook::SaveFile& database);

    // Turns the mode on and counts "OddsIncreased"; nothing else changes.
    static void switchOn();

    // Takes the value once, deletes every stored key in one batch and only
    // after that committed turns the mode off, sets "gold" to value × 0.5,
    // saves the preferences, raises the grid refresh and counts
    // "OddsDecreased". False (mode, items and gold as they were) when the
    // file is closed or the commit failed.
    static bool switchOff(Orlindel::Tallybook::SaveFile& database);
};
