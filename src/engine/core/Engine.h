#pragma once

#include "engine/core/Listeners.h"
#include "engine/core/Scheduler.h"
#include "engine/core/WorkerPool.h"
#include "engine/core/World.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// The running engine: boots the services for a content folder and a data
// folder, owns the world, the scheduler and the worker pool, and runs one
// frame per step(). The headless runner, the window front end and the tests
// all drive it the same way.
//
// Frame order (docs/architecture.md):
//   1. Input hooks (interface and device events)
//   2. Fixed steps: for each whole fixed step in the frame, FixedStep hooks
//      (physics, trigger enter/exit), then routines waiting for a fixed step
//   3. start of due components, then update
//   4. timed invocations, routines, worker continuations
//   5. lateUpdate
//   6. destruction of what was destroyed
//   7. scene loads and unloads
//   8. EndOfFrame hooks, then preferences saved when changed
//   9. Draw hooks
//
// Only one Engine exists at a time; it makes itself Engine::current().
class Engine {
public:
    struct Config {
        std::filesystem::path contentPath;
        std::filesystem::path dataPath;
        // Content roots searched after the game's (Application::Config).
        std::vector<std::filesystem::path> extraContentPaths;
        // "key=value" settings overrides (the command line's --set).
        std::vector<std::string> settingOverrides;
        // The device's language as a name ("Russian"); empty takes it from
        // the environment (Application::defaultConfig).
        std::string systemLanguage;
        int workerThreads = 2;
        float fixedDeltaTime = 0.02f;
        // A frame counts at most this much game time (long stalls).
        float maximumDeltaTime = 1.0f / 3.0f;
        // SIGTERM and SIGINT ask to quit at the end of the frame they arrive
        // in, so the quit notice and the last save still happen (the
        // executable turns it on; tests leave the signals alone).
        bool quitOnSignals = false;
    };

    enum class Hook { Input, FixedStep, EndOfFrame, Draw };

    // Configures Application, loads Settings, opens the preferences file
    // in the data folder and loads the localization tables. Throws std::logic_error when another Engine exists.
    explicit Engine(const Config& config);
    // Sends the quit notice (quitting()), destroys every object (onDisable /
    // onDestroy), saves the preferences and stops the workers.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine; throws std::logic_error when there is none.
    static Engine& current();
    static Engine* currentOrNull();

    // Runs one frame that lasts `deltaTime` seconds of game time. A call
    // from inside a frame (a callback) is logged and ignored.
    void step(float deltaTime);
    // Steps frames of `deltaTime` until `seconds` of game time have passed.
    void stepSeconds(float seconds, float deltaTime);

    World& world() { return world_; }
    Scheduler& scheduler() { return scheduler_; }
    WorkerPool& workers() { return workers_; }

    // Adds a callback to a hook list; each runs behind the exception barrier,
    // in the order added. Returns an id for removeHook.
    int addHook(Hook hook, std::string name, std::function<void()> callback);
    void removeHook(int id);

    // Game time of the current frame (see engine::Time).
    float deltaTime() const { return deltaTime_; }
    double time() const { return time_; }
    long frameCount() const { return frameCount_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float seconds);
    // The phase being run, for tests and logs ("update", "lateUpdate", ...).
    const char* phase() const { return phase_; }
    bool insideFrame() const { return insideFrame_; }

    // The game asked to quit; the runner stops at the end of the frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The quit notice: called once as the application ends, however it ends
    // (the window closed, SIGTERM or SIGINT to the window, requestQuit, the
    // end of a headless run or a scenario), while every object is still
    // alive and before the preferences' final save, so a listener may still
    // write preferences. Give a component's listener its owner, so it is
    // dropped when the component goes first.
    Listeners<>& quitting() { return quitting_; }

private:
    struct HookEntry {
        int id;
        Hook hook;
        std::string name;
        std::function<void()> callback;
    };
    void runHooks(Hook hook);

    Scheduler scheduler_;
    WorkerPool workers_;
    World world_;
    std::vector<HookEntry> hooks_;
    Listeners<> quitting_{"quit listener"};
    int nextHookId_ = 1;
    float deltaTime_ = 0.0f;
    double time_ = 0.0;
    long frameCount_ = 0;
    float fixedDeltaTime_;
    float maximumDeltaTime_;
    double fixedAccumulator_ = 0.0;
    const char* phase_ = "idle";
    bool insideFrame_ = false;
    bool quitRequested_ = false;
    bool quitOnSignals_ = false;
};

} // namespace engine
