#pragma once

#include "items/InventoryItem.h"
#include "items/ServerItem.h"

#include <string>
#include <vector>

namespace handover {

// The promo-code creation panel. The item picker fills the two lists just
// before it shows the panel; the panel stores the code and deletes the items.
// The lists are copies: the picker may reset its selection meanwhile.
struct PromocodeCreationController {
    static inline std::vector<ServerItem> itemsForPromocode;
    static inline std::vector<InventoryItem> itemsForDeletion;
    static inline const std::string promocodeFolder = "PromoCodes";
};

} // namespace handover
