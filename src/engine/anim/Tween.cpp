/*
 * Takes one change from start to end: advance waits out the delay, calls the starter once to
 * capture the start value, then applies eased progress. Running out of time, being killed and
 * losing the target all end in finish.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/core/ExceptionBarrier.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

void runCallback(const std::function<void()>& callback, const ObjectHandle& target)
{
    if (!callback)
        return;
    const GameObject* object = target.get();
    ExceptionBarrier::run("tween callback", object ? object->path() : std::string("tween"), callback);
}

} // namespace

// hasTarget_ tells a target that has died from one never given. It reads target_, which is
// declared before it and so is already set.
Tween::Tween(ObjectHandle target, float duration, Starter starter)
    : duration_(std::max(0.0f, duration)), target_(std::move(target)), hasTarget_(bool(target_)),
      starter_(std::move(starter))
{
}

Tween& Tween::setEase(Ease ease)
{
    ease_ = ease;
    return *this;
}

Tween& Tween::setDelay(float seconds)
{
    delay_ = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback)
{
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::onKill(std::function<void()> callback)
{
    onKill_ = std::move(callback);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback)
{
    onUpdate_ = std::move(callback);
    return *this;
}

bool Tween::targetLost() const
{
    return hasTarget_ && (!target_ || target_->pendingDestroy());
}

void Tween::finish(bool completed)
{
    if (finished_)
        return;
    // Set before the callbacks, so a kill from inside one returns at once.
    finished_ = true;
    completed_ = completed;
    // Holds the tween while callbacks run, even if one drops the last other reference. This
    // requires the tween to be owned by a shared_ptr.
    auto keepAlive = shared_from_this();
    if (completed)
        runCallback(onComplete_, target_);
    runCallback(onKill_, target_);
}

void Tween::jumpToEnd()
{
    // A tween ended before it started has no apply_ yet, so the starter must run first.
    if (!started_ && starter_) {
        started_ = true;
        apply_ = starter_();
    }
    if (apply_)
        apply_(1.0f);
}

void Tween::kill(bool complete)
{
    if (finished_)
        return;
    // A lost target is not moved, since starters may dereference it.
    if (complete && !targetLost())
        jumpToEnd();
    finish(complete);
}

bool Tween::advance(float deltaTime)
{
    if (finished_)
        return true;
    if (targetLost()) {
        finish(false);
        return true;
    }
    elapsed_ += std::max(0.0f, deltaTime);
    if (elapsed_ < delay_)
        return false;
    if (!started_) {
        started_ = true;
        if (starter_)
            apply_ = starter_();
    }
    // With delay 0.5 and duration 2, an elapsed time of 1.5 gives t = 0.5. A zero duration goes
    // straight to the end.
    const float t = duration_ > 0.0f ? std::min(1.0f, (elapsed_ - delay_) / duration_) : 1.0f;
    if (apply_)
        apply_(evaluateEase(ease_, t));
    runCallback(onUpdate_, target_);
    if (t >= 1.0f)
        finish(true);
    // Not simply t >= 1, because onUpdate may have killed the tween.
    return finished_;
}

} // namespace engine
