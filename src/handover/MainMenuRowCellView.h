#pragma once

#include "engine/core/Handle.h"

namespace handover {

// A slot of the inventory grid.
struct MainMenuRowCellView {
    // The one open item action menu of the whole grid, or empty.
    static inline engine::ObjectHandle currentImage;
};

} // namespace handover
