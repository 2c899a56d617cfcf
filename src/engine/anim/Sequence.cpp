/*
 * Keeps child tweens and callbacks as entries on one timeline and hands each child its share of a
 * frame. length_ is both the end of the timeline and the place of the next append. Entries are
 * visited in the order they were added, not by start time.
 */
#include "engine/anim/Sequence.h"

#include <algorithm>

#include "engine/core/ExceptionBarrier.h"

namespace engine {

Sequence::Sequence() : Tween(ObjectHandle(), 0.0f, nullptr) {}

void Sequence::add(float start, const std::shared_ptr<Tween>& tween)
{
    if (!tween)
        return;
    // From here on Tweens::update skips the child, which would otherwise be advanced twice per
    // frame.
    tween->inSequence_ = true;
    entries_.push_back({start, tween, nullptr});
    // The child's delay and duration are read now; a delay set on it later does not lengthen the
    // timeline.
    length_ = std::max(length_, start + tween->totalDuration());
}

Sequence& Sequence::append(const std::shared_ptr<Tween>& tween)
{
    // Saved before add moves the end. Appending 1 s and joining 2 s starts both at 0, and the next
    // append starts at 2.
    lastAppendStart_ = length_;
    add(length_, tween);
    return *this;
}

Sequence& Sequence::join(const std::shared_ptr<Tween>& tween)
{
    add(lastAppendStart_, tween);
    return *this;
}

Sequence& Sequence::insert(float atTime, const std::shared_ptr<Tween>& tween)
{
    add(std::max(0.0f, atTime), tween);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds)
{
    length_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback)
{
    entries_.push_back({length_, nullptr, std::move(callback)});
    return *this;
}

bool Sequence::advance(float deltaTime)
{
    if (!isActive())
        return true;
    const float before = elapsed_ - delay_;
    elapsed_ += std::max(0.0f, deltaTime);
    const float now = elapsed_ - delay_;
    if (now < 0.0f)
        return false;
    for (Entry& entry : entries_) {
        if (entry.done || now < entry.start)
            continue;
        if (entry.callback) {
            // Marked before the call, so a callback that completes this sequence is not run a
            // second time by jumpToEnd.
            entry.done = true;
            ExceptionBarrier::run("sequence callback", "tween", entry.callback);
            continue;
        }
        // Give the tween only the part of this frame after its start.
        const float share = now - std::max(before, entry.start);
        // In a frame from 0.9 to 1.1, a child starting at 1.0 receives 0.1.
        entry.done = entry.tween->advance(share);
    }
    if (now >= length_)
        finish(true);
    return !isActive();
}

void Sequence::finish(bool completed)
{
    if (!isActive())
        return;
    for (Entry& entry : entries_) {
        if (!entry.done && entry.tween)
            entry.tween->kill(false);
        // Marking callbacks too stops the rest of an advance pass when one of its callbacks kills
        // the sequence.
        entry.done = true;
    }
    Tween::finish(completed);
}

void Sequence::jumpToEnd()
{
    for (Entry& entry : entries_) {
        if (entry.done)
            continue;
        entry.done = true;
        if (entry.callback)
            ExceptionBarrier::run("sequence callback", "tween", entry.callback);
        else
            entry.tween->kill(true);
    }
}

} // namespace engine
