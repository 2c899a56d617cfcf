/*
 * Brings the engine up and down and advances it one frame at a time. The constructor sets up the
 * services in dependency order, then publishes the object through a file-level pointer that
 * Engine::current() reads. step() walks a fixed list of phases, storing the phase name and the
 * matching delta time before callbacks run, and hooks go through the exception barrier. A stop
 * signal merely sets a flag, which the end of step() turns into a quit request.
 */
#include "engine/core/Engine.h"

#include "engine/core/ExceptionBarrier.h"
#include "engine/services/Application.h"
#include "engine/services/Localization.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/Settings.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <stdexcept>

namespace engine {

namespace {
Engine* currentEngine = nullptr;

// Written by the signal handler and consumed by step(); atomic because a signal can arrive at any
// point in the frame.
std::atomic<bool> stopSignalled{false};

extern "C" void onEngineStopSignal(int)
{
    // Very little is allowed inside a signal handler, so logging and quitting wait for the frame
    // loop.
    stopSignalled.store(true);
}

// A frame runs at most this many fixed steps; the rest of a long stall is dropped.
constexpr int kMaxFixedStepsPerFrame = 8;
} // namespace

// scheduler_ is declared before world_, so it exists when world_ receives it and is destroyed
// after it.
Engine::Engine(const Config& config)
    : workers_(config.workerThreads), world_(scheduler_), fixedDeltaTime_(config.fixedDeltaTime),
      maximumDeltaTime_(config.maximumDeltaTime)
{
    // A throw here skips the destructor, so the engine already running stays the current one.
    if (currentEngine)
        throw std::logic_error("an engine is already running");
    Application::Config application = Application::defaultConfig();
    if (!config.contentPath.empty())
        application.contentPath = config.contentPath;
    if (!config.dataPath.empty())
        application.persistentDataPath = config.dataPath;
    application.extraContentPaths = config.extraContentPaths;
    if (!config.systemLanguage.empty())
        application.systemLanguage = config.systemLanguage;
    // The next two calls take their folders from Application, so it has to be configured before
    // them.
    Application::configure(application);
    Settings::load(Application::contentPath(), Application::persistentDataPath(), config.settingOverrides);
    Preferences::instance().open(Application::persistentDataPath() / "preferences.json");
    Localization::load();
    if (config.quitOnSignals) {
        quitOnSignals_ = true;
        // Drops a signal left over from an earlier engine. This comes before the handlers are
        // installed, so that a new signal is not wiped out.
        stopSignalled.store(false);
        std::signal(SIGTERM, onEngineStopSignal);
        std::signal(SIGINT, onEngineStopSignal);
    }
    currentEngine = this;
}

Engine::~Engine()
{
    quitting_.invoke("the application");
    // The save follows shutdown so that it can include what onDestroy callbacks wrote, and
    // currentEngine is cleared last so that those callbacks can still reach the engine.
    world_.shutdown();
    Preferences::instance().save();
    Preferences::instance().close();
    if (quitOnSignals_) {
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
    }
    currentEngine = nullptr;
}

Engine& Engine::current()
{
    if (!currentEngine)
        throw std::logic_error("no engine is running");
    return *currentEngine;
}

Engine* Engine::currentOrNull()
{
    return currentEngine;
}

void Engine::step(float deltaTime)
{
    if (insideFrame_) {
        Log::error(std::string("Engine::step called during the ") + phase_ + " phase of a frame; ignored");
        return;
    }
    insideFrame_ = true;
    // A negative time counts as 0, which still runs a full frame and raises the frame count.
    float frameTime = std::clamp(deltaTime, 0.0f, maximumDeltaTime_);
    time_ += frameTime;
    ++frameCount_;
    scheduler_.setFrame(time_, frameCount_);
    workers_.setFrame(frameCount_);

    phase_ = "input";
    deltaTime_ = frameTime;
    runHooks(Hook::Input);

    phase_ = "fixedStep";
    deltaTime_ = fixedDeltaTime_;
    // With a 0.02 step, a 0.05 frame runs two fixed steps and carries about 0.01 into the next
    // frame.
    fixedAccumulator_ += frameTime;
    int steps = 0;
    // The 1e-6 tolerance accepts a sum that rounding left just under a whole step; max() then
    // keeps the remainder from going negative.
    while (fixedAccumulator_ + 1e-6 >= fixedDeltaTime_ && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ = std::max(0.0, fixedAccumulator_ - fixedDeltaTime_);
        runHooks(Hook::FixedStep);
        scheduler_.countFixedStep();
        scheduler_.runFixedStep();
        ++steps;
    }
    // A 0.3 second frame at 0.02 would need 15 steps: 8 run and the other 0.14 is discarded, so a
    // backlog cannot build up over slow frames.
    if (steps == kMaxFixedStepsPerFrame)
        fixedAccumulator_ = 0.0;
    deltaTime_ = frameTime;

    phase_ = "update";
    world_.runStarts();
    world_.runUpdates();

    phase_ = "routines";
    scheduler_.runFrame();
    workers_.deliver(frameCount_);

    phase_ = "lateUpdate";
    world_.runLateUpdates();

    phase_ = "destruction";
    world_.flushDestruction();

    phase_ = "sceneChange";
    world_.processSceneRequests();
    // What a new scene's awake destroyed is gone before the frame is drawn.
    world_.flushDestruction();

    phase_ = "endOfFrame";
    runHooks(Hook::EndOfFrame);
    Preferences::instance().saveIfDirty();

    phase_ = "draw";
    runHooks(Hook::Draw);

    if (quitOnSignals_ && stopSignalled.exchange(false)) {
        Log::info("asked to stop; quitting");
        requestQuit();
    }
    phase_ = "idle";
    insideFrame_ = false;
}

void Engine::stepSeconds(float seconds, float deltaTime)
{
    // Time would not advance with such a step, so the loop below would not end.
    if (deltaTime <= 0.0f)
        return;
    // The small margin stops rounding from adding a frame: 1 second at 0.25 takes four. A step
    // that does not divide evenly overshoots, as 1 second at 0.3 ends at 1.2.
    double end = time_ + seconds - 1e-6;
    while (time_ < end && !quitRequested_)
        step(deltaTime);
}

int Engine::addHook(Hook hook, std::string name, std::function<void()> callback)
{
    int id = nextHookId_++;
    hooks_.push_back({id, hook, std::move(name), std::move(callback)});
    return id;
}

void Engine::removeHook(int id)
{
    std::erase_if(hooks_, [id](const HookEntry& entry) { return entry.id == id; });
}

void Engine::setFixedDeltaTime(float seconds)
{
    if (seconds > 0.0f)
        fixedDeltaTime_ = seconds;
}

void Engine::runHooks(Hook hook)
{
    // A hook may add or remove hooks; this frame runs the ones present now.
    std::vector<HookEntry> snapshot;
    // Entries are copied with their callbacks, so a hook that removes itself keeps a live function
    // while it runs, and one removed by an earlier hook still runs in this pass.
    for (const HookEntry& entry : hooks_)
        if (entry.hook == hook)
            snapshot.push_back(entry);
    for (HookEntry& entry : snapshot)
        ExceptionBarrier::run("hook", std::string_view(entry.name), entry.callback);
}

} // namespace engine
