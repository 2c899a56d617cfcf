#pragma once

#include "items/WeaponItem.h"

#include <optional>

namespace handover {

// The inspected weapon model's hand-over.
struct Spawn3Dmodel {
    // The skin being shown; none while no model is up.
    static inline std::optional<WeaponItem> weaponItem;
    // Repaint request: the sticker panel raises it, the model consumes it.
    static inline bool stickerWereApplied = false;
};

} // namespace handover
