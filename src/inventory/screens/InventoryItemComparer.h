#pragma once

class InventoryItem;

// The older grids' order of items: containers (case or box) before every
// other item, and within each group the newer item (larger truetime) first.
class InventoryItemComparer {
public:
    // Negative when x comes first, positive when y does, 0 on a tie.
    int Compare(const InventoryItem& x, const InventoryItem& y) const;
    // Whether x comes strictly before y (for the standard sorts).
    bool operator()(const InventoryItem& x, const InventoryItem& y) const { return Compare(x, y) < 0; }
};
