/*
 * Maps linear progress to eased progress without keeping any state. In curves start slowly, Out
 * curves slow down towards the end, and InOut curves join two mirrored halves at 0.5.
 */
#include "engine/anim/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float evaluateEase(Ease ease, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    const float pi = std::numbers::pi_v<float>;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        // At 0.25 the first half gives 0.125; at 0.75 the second gives 1 - 0.25 / 2 = 0.875.
        return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Ease::OutBack: {
        const float c1 = 1.70158f;
        const float c3 = c1 + 1.0f;
        // Passes 1 before settling, about 1.088 at t = 0.5, so values go beyond their target for a
        // while.
        return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
    }
    case Ease::OutSine:
        return std::sin(t * pi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(pi * t) - 1.0f) / 2.0f;
    }
    return t;
}

} // namespace engine
