#pragma once

#include <string>

// Market locks of the collection "nameless": such a skin can be bought in the
// market only once the player has owned one. The mark of a pair is the string
// preference gunKey + skinKey + "WasInInventory" (no separators) set to
// "true"; marks are never removed.
class MarketLockerController {
public:
    // Stores the mark of the pair and saves the preferences at once.
    static void unlockItem(const std::string& gunKey, const std::string& skinKey);
    // True when the mark of the pair reads "true".
    static bool isItemUlocked(const std::string& gunKey, const std::string& skinKey);
};
