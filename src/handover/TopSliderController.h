#pragma once

#include "items/InventoryItem.h"

#include <limits>
#include <optional>

namespace handover {

// The acquisition banner: a one-shot mailbox. A producer anywhere stores the
// item in `item` and raises one flag (with a price where needed); the next
// frame of a scene that holds the banner draws it and empties the box.
struct TopSliderController {
    static constexpr float kNoMarketPrice = std::numeric_limits<float>::max();

    static inline std::optional<InventoryItem> item;
    static inline bool issold = false;
    static inline bool isbuyed = false;
    static inline bool isreceived = false;
    // The price of a container that was bought; cleared once shown.
    static inline float casePrice = 0.0f;
    // The price paid in the market; kNoMarketPrice means none.
    static inline float boughtInMarketPrice = kNoMarketPrice;
};

} // namespace handover
