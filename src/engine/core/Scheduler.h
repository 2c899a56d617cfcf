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
// of the frame loop (routines waiting for a fixed step also after each
// fixed step). Owned by the Engine; components reach it through their
// invoke / startCoroutine methods. Main thread only.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // `now` is the game time at which the request is made.
    void addInvocation(Component& owner, const std::string& name, double now, float delay, float rate,
                       std::function<void()> action);
    void cancelInvocations(const Component& owner, const std::string* name);
    bool hasInvocation(const Component& owner, const std::string* name) const;

    // Takes the routine and runs it to its first wait; 0 when it ended at once.
    RoutineId startRoutine(Component& owner, Routine routine, double now);
    void stopRoutine(const Component& owner, RoutineId id);
    void stopRoutines(const Component& owner);

    // Runs the invocations due at `now`, then resumes the routines whose wait
    // is over. Work scheduled during this call waits for the next frame.
    void runFrame(double now);
    // Resumes the routines waiting for a fixed step.
    void runFixedStep(double now);

    size_t invocationCount() const;
    size_t routineCount() const;

    // Drops everything of `owner` (it is being destroyed).
    void forget(const Component& owner);

private:
    struct Invocation {
        Component* owner;
        std::string name;
        double due;
        float rate;
        std::function<void()> action;
        bool cancelled = false;
    };
    struct RoutineEntry {
        Component* owner;
        RoutineId id;
        Routine::Frame frame;
        double waitStart = 0.0;
        bool stopped = false;
        bool running = false;
    };

    // Resumes one routine behind the barrier; false when it finished or failed.
    bool resume(RoutineEntry& entry, double now);
    bool waitIsOver(RoutineEntry& entry, double now, bool fixedStep);
    void sweep();

    std::vector<Invocation> invocations_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    RoutineId nextRoutineId_ = 1;
    int runDepth_ = 0;
};

} // namespace engine
