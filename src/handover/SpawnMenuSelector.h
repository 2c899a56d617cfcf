#pragma once

#include "engine/core/Handle.h"

namespace handover {

// The popup menu of a market or list cell.
struct SpawnMenuSelector {
    // The open popup, or empty.
    static inline engine::ObjectHandle currentImage;
};

} // namespace handover
