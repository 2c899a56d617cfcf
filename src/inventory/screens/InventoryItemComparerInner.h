#pragma once

class InventoryItem;
class MainMenuData;

// The display order of the inventory grid: cases (fragment stacks among
// them) first, then sticker packs, then boxes, then weapons and stickers;
// within a kind the newer item (larger truetime) first.
class InventoryItemComparerInner {
public:
    // Negative when x comes first, positive when y does, 0 when the two tie
    // (same kind and truetime; their order is then undefined).
    int Compare(const MainMenuData& x, const MainMenuData& y) const;

    // 4 for a case, 3 for a sticker pack, 2 for a box, else 1 (first
    // matching flag in that order).
    static int priorityOf(const InventoryItem& item);
};
