/*
 * Keeps one clamped offset that is driven by a drag, a smooth scroll or inertia. Starting a drag
 * or a jump cancels the other movements, and step does nothing while a drag is held.
 */
#include "engine/ui/ScrollMotion.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ScrollMotion::clamp(float value) const
{
    return std::clamp(value, 0.0f, std::max(0.0f, maximum_));
}

void ScrollMotion::setMaximum(float maximum)
{
    maximum_ = std::max(0.0f, maximum);
    position_ = clamp(position_);
}

void ScrollMotion::jumpTo(float position)
{
    position_ = clamp(position);
    velocity_ = 0.0f;
    smoothDuration_ = 0.0f;
}

void ScrollMotion::beginDrag()
{
    dragging_ = true;
    velocity_ = 0.0f;
    smoothDuration_ = 0.0f;
}

void ScrollMotion::drag(float delta, float deltaTime)
{
    position_ = clamp(position_ + delta);
    // A zero-length frame keeps the previous velocity instead of dividing by zero.
    if (deltaTime > 0.0f)
        velocity_ = delta / deltaTime;
}

void ScrollMotion::endDrag()
{
    dragging_ = false;
    if (!inertia)
        velocity_ = 0.0f;
}

void ScrollMotion::smoothScrollTo(float target, float duration)
{
    velocity_ = 0.0f;
    if (duration <= 0.0f) {
        jumpTo(target);
        return;
    }
    smoothFrom_ = position_;
    smoothTo_ = clamp(target);
    smoothElapsed_ = 0.0f;
    smoothDuration_ = duration;
}

bool ScrollMotion::step(float deltaTime)
{
    if (deltaTime <= 0.0f || dragging_)
        return false;
    const float before = position_;
    if (smoothDuration_ > 0.0f) {
        smoothElapsed_ += deltaTime;
        const float t = std::min(1.0f, smoothElapsed_ / smoothDuration_);
        // Quadratic ease-out: halfway through the duration, t = 0.5 gives 0.75 of the distance.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        position_ = clamp(smoothFrom_ + (smoothTo_ - smoothFrom_) * eased);
        if (t >= 1.0f)
            smoothDuration_ = 0.0f;
    } else if (inertia && velocity_ != 0.0f) {
        // Raising the rate to the elapsed time makes the slowing independent of frame rate; a rate
        // of 0.135 leaves 13.5% of the speed after one second.
        velocity_ *= std::pow(decelerationRate, deltaTime);
        if (std::abs(velocity_) < 1.0f)
            velocity_ = 0.0f;
        position_ = clamp(position_ + velocity_ * deltaTime);
        // Reaching either end drops the remaining speed.
        if (position_ == 0.0f || position_ == maximum_)
            velocity_ = 0.0f;
    }
    return position_ != before;
}

} // namespace engine
