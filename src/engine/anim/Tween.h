#pragma once

#include <functional>
#include <memory>

#include "engine/anim/Ease.h"
#include "engine/core/Handle.h"

namespace engine {

// One running change of a value over time, made by the Tweens factory and
// advanced by it every frame until it completes or is killed.
//
// The start value is read when the tween starts (after its delay), so a
// tween made while another still moves the same value starts where that
// one left it. A tween bound to an object is killed when the object is
// destroyed. Completing runs onComplete and then onKill; killing runs only
// onKill (after moving to the end value when asked to complete). Callbacks
// run behind the exception barrier.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    // Reads the start value and gives the function that applies an eased
    // progress in [0, 1].
    using Starter = std::function<std::function<void(float)>()>;

    Tween(ObjectHandle target, float duration, Starter starter);
    virtual ~Tween() = default;

    Tween& setEase(Ease ease);
    Tween& setDelay(float seconds);
    Tween& onComplete(std::function<void()> callback);
    Tween& onKill(std::function<void()> callback);
    Tween& onUpdate(std::function<void()> callback);

    // Stops the tween; with complete, first jumps to the end (and runs
    // onComplete). Killing a finished tween does nothing.
    void kill(bool complete = false);
    // Jumps to the end and finishes as if the time had run out.
    void complete() { kill(true); }

    bool isActive() const { return !finished_; }
    bool isComplete() const { return completed_; }
    // Delay plus duration.
    virtual float totalDuration() const { return delay_ + duration_; }
    const ObjectHandle& target() const { return target_; }
    // True once the tween was put in a sequence, which then advances it.
    bool inSequence() const { return inSequence_; }

    // Advances by `deltaTime`; true once the tween has finished.
    virtual bool advance(float deltaTime);

protected:
    // Runs the end-of-life callbacks once.
    virtual void finish(bool completed);
    // Goes to the end value at once.
    virtual void jumpToEnd();

    float elapsed_ = 0.0f;
    float delay_ = 0.0f;
    float duration_;

private:
    friend class Sequence;
    bool targetLost() const;

    ObjectHandle target_;
    bool hasTarget_;
    Starter starter_;
    std::function<void(float)> apply_;
    Ease ease_ = Ease::OutQuad;
    std::function<void()> onComplete_;
    std::function<void()> onKill_;
    std::function<void()> onUpdate_;
    bool started_ = false;
    bool finished_ = false;
    bool completed_ = false;
    bool inSequence_ = false;
};

} // namespace engine
