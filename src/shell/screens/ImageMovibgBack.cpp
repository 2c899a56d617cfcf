/*
 * Works out the texture offset from total game time instead of adding up frame steps, so it does
 * not depend on the frame rate.
 */
#include "shell/screens/ImageMovibgBack.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"

namespace {
// Always within [0, 1), also for negative values.
float fraction(double value)
{
    // floor() rounds towards minus infinity, so -0.3 gives -0.3 + 1 = 0.7.
    const double part = value - std::floor(value);
    // A tiny negative such as -1e-20 rounds to exactly 1.0 here and has to wrap to 0.
    return part >= 1.0 ? 0.0f : static_cast<float>(part);
}
} // namespace

void ImageMovibgBack::describe(engine::ComponentType::Builder<ImageMovibgBack>& type)
{
    type.field("scrollSpeed", &ImageMovibgBack::scrollSpeed)
        .field("moveByX", &ImageMovibgBack::moveByX)
        .field("moveByY", &ImageMovibgBack::moveByY)
        .field("moveByX_Reverse", &ImageMovibgBack::moveByX_Reverse)
        .field("moveByY_Reverse", &ImageMovibgBack::moveByY_Reverse);
}

void ImageMovibgBack::update()
{
    if (!rawImage)
        if (auto* found = gameObject().getComponent<engine::RawImage>())
            rawImage = found->handleAs<engine::RawImage>();
    engine::RawImage* raw = rawImage.get();
    if (!raw)
        return;
    // At speed 0.15, 12 s gives about 1.8: offset 0.8 forwards, 0.2 reversed.
    const double moved = engine::Time::timeAsDouble() * scrollSpeed;
    // An axis that is switched off keeps its last offset, 0 at first.
    if (moveByX)
        x = fraction(moveByX_Reverse ? -moved : moved);
    if (moveByY)
        y = fraction(moveByY_Reverse ? -moved : moved);
    raw->uvRect.x = x;
    raw->uvRect.y = y;
}
