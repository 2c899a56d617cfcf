#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "items/InventoryItem.h"

#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

// An idle component kept with the inventory screen: its fields are scene
// data that no code reads, and it does nothing when it starts.
class InventoryRecycler : public engine::Component {
public:
    engine::ObjectHandle listItemPrefab;
    engine::ObjectHandle gridLayout;
    engine::ObjectHandle scrollRect;
    engine::ObjectHandle content;
    std::vector<InventoryItem> allitems;
    std::vector<std::shared_ptr<engine::Sprite>> rarity;
    static inline bool shouldUpdate = false;
    static inline bool closeDatabase = false;
    engine::ObjectHandle cleardatabaseButton;

    static void describe(engine::ComponentType::Builder<InventoryRecycler>& type);
};
