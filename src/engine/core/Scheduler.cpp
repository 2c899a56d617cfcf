/*
 * Keeps delayed calls and coroutines for components and runs those that are ready when the engine
 * calls runFrame or runFixedStep. The engine sets the clock first, since due times and waits are
 * compared with time_, frame_ and fixedSteps_. Cancelling and stopping mostly just set flags;
 * sweep removes the flagged entries once depth_ is back to 0. Entries are held by unique_ptr, so
 * references to them survive when a list grows.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/ExceptionBarrier.h"

#include <algorithm>

namespace engine {

namespace {
// Game time sums float frame lengths; a due time within this margin counts
// as reached, so 5 frames of 0.1 s reach 0.5 s.
constexpr double kTimeMargin = 1e-5;
} // namespace

// A coroutine handle does not free its frame, so the frames still held are destroyed by hand.
Scheduler::~Scheduler()
{
    for (auto& entry : routines_)
        if (entry->frame)
            entry->frame.destroy();
}

void Scheduler::setFrame(double time, long frame)
{
    time_ = time;
    frame_ = frame;
}

void Scheduler::addInvocation(Component& owner, const std::string& name, float delay, float rate,
                              std::function<void()> action)
{
    auto invocation = std::make_unique<Invocation>();
    invocation->owner = &owner;
    invocation->name = name;
    // A negative delay counts as 0. Even then the action does not run here but in a later runFrame
    // pass.
    invocation->due = time_ + std::max(0.0f, delay);
    invocation->rate = rate;
    invocation->action = std::move(action);
    invocation->addedFrame = frame_;
    invocations_.push_back(std::move(invocation));
}

// Only marks the entries, because runFrame may be holding pointers to them. The queries skip
// marked entries, so the effect shows at once.
void Scheduler::cancelInvocations(const Component& owner, const std::string* name)
{
    for (auto& invocation : invocations_)
        if (invocation->owner == &owner && (!name || invocation->name == *name))
            invocation->cancelled = true;
}

bool Scheduler::hasInvocation(const Component& owner, const std::string* name) const
{
    return std::any_of(invocations_.begin(), invocations_.end(), [&](const auto& invocation) {
        return !invocation->cancelled && invocation->owner == &owner && (!name || invocation->name == *name);
    });
}

// Ids start at 1, which leaves 0 free to mean that nothing is left running. That also covers a
// routine that was stopped during its own first run.
RoutineId Scheduler::startRoutine(Component& owner, Routine routine)
{
    if (!routine.valid())
        return 0;
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner = &owner;
    entry->id = nextRoutineId_++;
    entry->frame = routine.release();
    RoutineEntry& started = *entry;
    routines_.push_back(std::move(entry));
    if (!resume(started))
        started.stopped = true;
    // The id is taken before sweep, which may delete the entry that started refers to.
    RoutineId id = started.stopped ? 0 : started.id;
    sweep();
    return id;
}

void Scheduler::stopRoutine(const Component& owner, RoutineId id)
{
    for (auto& entry : routines_)
        if (entry->owner == &owner && entry->id == id)
            entry->stopped = true;
    sweep();
}

void Scheduler::stopRoutines(const Component& owner)
{
    for (auto& entry : routines_)
        if (entry->owner == &owner)
            entry->stopped = true;
    sweep();
}

void Scheduler::runFrame()
{
    ++depth_;
    // The due list is fixed before any action runs, so an invocation added by an action waits for
    // the next call even with a delay of 0.
    std::vector<Invocation*> due;
    for (auto& invocation : invocations_)
        if (!invocation->cancelled && invocation->due <= time_ + kTimeMargin)
            due.push_back(invocation.get());
    // The sort is stable, so invocations due at the same time run in the order they were added.
    std::stable_sort(due.begin(), due.end(), [](const Invocation* a, const Invocation* b) { return a->due < b->due; });
    for (Invocation* invocation : due) {
        // An earlier action in this loop may have cancelled this one or asked for its owner's
        // destruction.
        if (invocation->cancelled || invocation->owner->pendingDestroy())
            continue;
        // The next due time builds on the old one, so a repeat does not drift: due 1.0, rate 0.5
        // and time 1.02 give 1.5. After a long frame ending at 3.0 it becomes just over 3.0, so
        // missed repeats are dropped, not caught up.
        if (invocation->rate > 0.0f)
            invocation->due = std::max(invocation->due + invocation->rate, time_ + kTimeMargin * 2);
        else
            invocation->cancelled = true;
        // The copy keeps the callable alive if the action leads to forget, which erases the
        // invocation.
        std::function<void()> action = invocation->action;
        ExceptionBarrier::run("invoke \"" + invocation->name + "\"", invocation->owner, action);
    }
    runRoutines(false);
    --depth_;
    sweep();
}

void Scheduler::runFixedStep()
{
    ++depth_;
    runRoutines(true);
    --depth_;
    sweep();
}

void Scheduler::runRoutines(bool fixedStep)
{
    // The count is taken once, so routines started by a resumed one are not visited in this pass.
    // Indexes are used because the list may reallocate as it grows.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *routines_[i];
        if (entry.stopped || entry.running || entry.owner->pendingDestroy() || !waitIsOver(entry, fixedStep))
            continue;
        if (!resume(entry))
            entry.stopped = true;
    }
}

bool Scheduler::waitIsOver(RoutineEntry& entry, bool fixedStep)
{
    const Routine::Wait& wait = entry.frame.promise().wait;
    // A fixed step must have been counted since the wait began: a wait begun at count 3 ends at 4.
    // So countFixedStep has to come before runFixedStep.
    if (fixedStep)
        return std::holds_alternative<NextFixedStep>(wait) && fixedSteps_ > entry.waitFixedStep;
    if (std::holds_alternative<NextFixedStep>(wait) || frame_ <= entry.waitFrame)
        return false;
    if (const auto* seconds = std::get_if<WaitForSeconds>(&wait))
        return time_ + kTimeMargin >= entry.waitStart + seconds->seconds;
    if (const auto* until = std::get_if<WaitUntil>(&wait)) {
        bool ready = false;
        bool ok = ExceptionBarrier::run("routine wait condition", entry.owner,
                                        [&] { ready = !until->condition || until->condition(); });
        if (!ok)
            entry.stopped = true;
        return ok && ready;
    }
    return true;
}

// The old wait is cleared first so that it cannot outlast this run. While running is set, the
// entry is neither resumed again nor destroyed, and the raised depth_ holds back sweeps asked for
// from inside the routine.
bool Scheduler::resume(RoutineEntry& entry)
{
    auto& promise = entry.frame.promise();
    promise.wait = std::monostate{};
    entry.running = true;
    ++depth_;
    entry.frame.resume();
    --depth_;
    entry.running = false;
    if (promise.error) {
        ExceptionBarrier::report("routine", ExceptionBarrier::describe(entry.owner), promise.error);
        promise.error = nullptr;
        return false;
    }
    if (entry.frame.done())
        return false;
    // The new wait is measured from here, which is what keeps it from ending in the same frame or
    // fixed step.
    entry.waitStart = time_;
    entry.waitFrame = frame_;
    entry.waitFixedStep = fixedSteps_;
    return true;
}

size_t Scheduler::invocationCount() const
{
    return std::count_if(invocations_.begin(), invocations_.end(),
                         [](const auto& invocation) { return !invocation->cancelled; });
}

size_t Scheduler::routineCount() const
{
    return std::count_if(routines_.begin(), routines_.end(), [](const auto& entry) { return !entry->stopped; });
}

void Scheduler::forget(const Component& owner)
{
    cancelInvocations(owner, nullptr);
    stopRoutines(owner);
    // The owner is about to be deleted: nothing may keep pointing at it.
    std::erase_if(invocations_, [&](const auto& invocation) { return invocation->owner == &owner; });
    std::erase_if(routines_, [&](const auto& entry) {
        // A coroutine frame must not be destroyed while it executes. A running one already carries
        // the stopped flag from stopRoutines and is left to a later sweep.
        if (entry->owner != &owner || entry->running)
            return false;
        entry->frame.destroy();
        return true;
    });
}

// Does nothing while a run or a resumed routine is on the stack, since those callers still hold
// pointers and indexes into the lists. The outermost one sweeps when it ends.
void Scheduler::sweep()
{
    if (depth_ > 0)
        return;
    std::erase_if(invocations_, [](const auto& invocation) { return invocation->cancelled; });
    std::erase_if(routines_, [](const auto& entry) {
        if (!entry->stopped || entry->running)
            return false;
        entry->frame.destroy();
        return true;
    });
}

} // namespace engine
