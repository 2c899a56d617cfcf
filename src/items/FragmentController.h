#pragma once

#include "items/InventoryItem.h"

#include <cstdint>
#include <optional>
#include <string>

// Fragment stacks: at most one record per rarity word in the inventory, under
// the key "fragment" + word, whose `skin_index` counts the fragments. All
// static; the store is the inventory handle, opened on first need
// (handover::MainMenuRecyclerGrid). Main thread only.
class FragmentController {
public:
    // The stored stack of the word; none when it is absent or there is no
    // open inventory handle.
    static std::optional<InventoryItem> getFragment(const std::string& fragmentRarity);
    // Adds fragments to the stack of the word, creating it (and counting one
    // more unseen item in "allItemsCount") when there is none. Does nothing,
    // with a warning, without an open inventory handle.
    static void addSomeFragments(const std::string& fragmentRarity, int fragmentsCount);
    // Takes fragments off the stack of the word, deleting it when none
    // remain. A missing stack or handle is logged and nothing changes.
    static void removeFragments(const std::string& fragmentRarity, int fragmentsCount);
    // A new stack record of the word with that count; `time` is its creation
    // time in ticks, 0 meaning now (a fresh truetime).
    static InventoryItem generateNewItem(const std::string& fragmentRarity, int fragmentsCount, int64_t time);
    // The code of a rarity word ("epic" -> "e"); "" for any other text.
    static std::string getCorrectedRarity(const std::string& rarity);
};
