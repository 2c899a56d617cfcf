#pragma once

#include "items/InventoryItem.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
}

// The item a grid slot's card holds, read back from the card's hidden text
// "InventoryItem/objectItem" (the tap handlers of the inventory and of the
// item picker work from that text, not from their data lists).
class CardItemText {
public:
    static constexpr const char* kItemTextPath = "InventoryItem/objectItem";

    // The item under `slot`; none, with a warning naming `owner`, when the
    // text is missing or empty.
    static std::optional<InventoryItem> read(const engine::GameObject& slot, const std::string& owner);
};
