#pragma once

#include "engine/core/Component.h"

// Sets the application's target frame rate to the display's refresh rate
// when its scene starts.
class TargetFrameRate : public engine::Component {
public:
    // The refresh rate numerator / denominator rounded to the nearest
    // integer, halves to even (60000/1001 gives 60); 0 for a zero denominator.
    static int frameRateFor(long numerator, long denominator);

protected:
    void start() override;
};
