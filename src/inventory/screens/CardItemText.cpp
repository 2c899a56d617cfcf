/*
 * Parses a card's hidden text back into an item; a missing object, a missing text component and an
 * empty string all end in the same warning and no item.
 */
#include "inventory/screens/CardItemText.h"

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Text.h"

std::optional<InventoryItem> CardItemText::read(const engine::GameObject& slot, const std::string& owner)
{
    engine::GameObject* holder = slot.find(kItemTextPath);
    auto* text = holder ? holder->getComponent<engine::Text>() : nullptr;
    if (!text || text->text.empty()) {
        engine::Log::warning(owner + ": the card has no item text at " + std::string(kItemTextPath));
        return std::nullopt;
    }
    // An exception thrown while parsing goes on to the caller.
    return InventoryItem().DeserializeFromString(text->text);
}
