/*
 * Matches the frame rate to the display at scene start, treating the refresh rate as a fraction
 * over 1.
 */
#include "items/ui/TargetFrameRate.h"

#include "engine/services/Application.h"

#include <cmath>

int TargetFrameRate::frameRateFor(long numerator, long denominator)
{
    // Keeps the division below from producing infinity or NaN, whose conversion to int is
    // undefined.
    if (denominator == 0)
        return 0;
    // The default rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(static_cast<double>(numerator) / static_cast<double>(denominator)));
}

void TargetFrameRate::start()
{
    engine::Application::setTargetFrameRate(frameRateFor(engine::Application::refreshRate(), 1));
}
