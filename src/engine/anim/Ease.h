#pragma once

namespace engine {

// Easing curves for tweens.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack, OutSine, InOutSine };

// The eased progress for a linear progress t in [0, 1] (clamped);
// every curve gives 0 at 0 and 1 at 1.
float evaluateEase(Ease ease, float t);

} // namespace engine
