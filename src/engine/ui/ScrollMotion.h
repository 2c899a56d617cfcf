#pragma once

namespace engine {

// The scroll offset of a virtualised list along its one axis: moved by
// drags, carried on by inertia after a release (slowing by
// decelerationRate per second), eased towards a target by smooth scrolls,
// and always clamped to [0, maximum].
class ScrollMotion {
public:
    float decelerationRate = 0.135f;
    bool inertia = true;

    float position() const { return position_; }
    float maximum() const { return maximum_; }
    // Sets the largest offset and clamps the position into it.
    void setMaximum(float maximum);
    // Jumps to `position` (clamped) and stops any movement.
    void jumpTo(float position);

    void beginDrag();
    // Moves by `delta` during a drag lasting `deltaTime`.
    void drag(float delta, float deltaTime);
    void endDrag();

    // Glides to `target` (clamped) in `duration` seconds with an ease-out.
    void smoothScrollTo(float target, float duration);
    bool smoothScrolling() const { return smoothDuration_ > 0.0f; }

    // Advances inertia or a smooth scroll; true when the position moved.
    bool step(float deltaTime);

private:
    float clamp(float value) const;
    float position_ = 0.0f;
    float maximum_ = 0.0f;
    float velocity_ = 0.0f;
    bool dragging_ = false;
    float smoothFrom_ = 0.0f;
    float smoothTo_ = 0.0f;
    float smoothElapsed_ = 0.0f;
    float smoothDuration_ = 0.0f;
};

} // namespace engine
