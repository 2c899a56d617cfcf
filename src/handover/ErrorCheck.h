#pragma once

#include <string>

namespace handover {

// The error popup.
struct ErrorCheck {
    // Writing a non-empty text shows the popup ("1": a needed ad is not
    // loaded, "-1": gold is short); the popup clears it.
    static inline std::string errorText;
};

} // namespace handover
