#pragma once

#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

// Timed invocations and routines of components, run at the routine phase
// of the frame loop (routines waiting for a fixed step after each fixed
// step). A wait started in one frame is over at the earliest in the next
// one. Nothing of a component runs once its destruction was asked for. Owned by the Engine, which tells it the time; components reach it
// through their invoke / startCoroutine methods. Main thread only.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The engine's clock: game time and frame number of the frame being run,
    // and the number of fixed steps run so far.
    void setFrame(double time, long frame);
    void countFixedStep() { ++fixedSteps_; }

    void addInvocation(Component& owner, const std::string& name, float delay, float rate,
                       std::function<void()> action);
    // Cancels the owner's invocations named `name` (nullptr: all of them).
    void cancelInvocations(const Component& owner, const std::string* name);
    bool hasInvocation(const Component& owner, const std::string* name) const;

    // Takes the routine and runs it to its first wait; 0 when it ended at once.
    RoutineId startRoutine(Component& owner, Routine routine);
    void stopRoutine(const Component& owner, RoutineId id);
    void stopRoutines(const Component& owner);

    // Runs the invocations that are due, then resumes the routines whose wait
    // is over. What is scheduled during this call waits for the next frame.
    void runFrame();
    // Resumes the routines waiting for a fixed step.
    void runFixedStep();

    size_t invocationCount() const;
    size_t routineCount() const;

    // Drops everything of `owner` at once (it is being deleted).
    void forget(const Component& owner);

private:
    struct Invocation {
        Component* owner;
        std::string name;
        double due;
        float rate;
        std::function<void()> action;
        long addedFrame;
        bool cancelled = false;
    };
    struct RoutineEntry {
        Component* owner;
        RoutineId id;
        Routine::Frame frame;
        double waitStart = 0.0;
        long waitFrame = 0;
        long waitFixedStep = 0;
        bool stopped = false;
        bool running = false;
    };

    // Resumes one routine; false when it finished or failed (failure logged).
    bool resume(RoutineEntry& entry);
    bool waitIsOver(RoutineEntry& entry, bool fixedStep);
    void runRoutines(bool fixedStep);
    // Removes finished invocations and stopped routines (destroying their
    // frames) unless a routine is running.
    void sweep();

    std::vector<std::unique_ptr<Invocation>> invocations_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    RoutineId nextRoutineId_ = 1;
    double time_ = 0.0;
    long frame_ = 0;
    long fixedSteps_ = 0;
    int depth_ = 0;
};

} // namespace engine
