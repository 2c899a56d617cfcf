#pragma once

#include <string>

namespace handover {

// The roulette's hand-over: what it consumes and the two flags between the
// preview, the roulette and the stop detector.
struct CloneAndArrange {
    // Save key of the container to consume; "" when the scene only previews.
    static inline std::string case_key;
    // Raised by the preview: build the strip.
    static inline bool canforninner = false;
    // Raised by the roulette when the strip has stopped.
    static inline bool canTrigger = false;
    // The container is a box (copied from GridList::isitbox).
    static inline bool isitBox = false;
};

} // namespace handover
