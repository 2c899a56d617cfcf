#pragma once

#include "app/runner/Scenario.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace app {

// Plays a Scenario against a running engine, stepping frames of a fixed
// length. Objects are named by "/"-separated paths from a scene root (the
// loaded scenes in load order, then the objects kept across loads),
// inactive objects included. Log lines are collected from construction on,
// for expect-log.
class ScenarioPlayer {
public:
    struct Result {
        bool passed = true;
        // "<file>:<line>: <what went wrong>" when a step failed.
        std::string message;
        size_t stepsRun = 0;
    };

    ScenarioPlayer(engine::Engine& engine, float frameSeconds);
    ~ScenarioPlayer();
    ScenarioPlayer(const ScenarioPlayer&) = delete;
    ScenarioPlayer& operator=(const ScenarioPlayer&) = delete;

    // Runs the steps in order and stops at the first that fails.
    Result play(const Scenario& scenario);

    // Asks the window for a picture of the next drawn frame; without one
    // the `screenshot` command fails.
    using ScreenshotTaker = std::function<void(const std::filesystem::path& file)>;
    void setScreenshotTaker(ScreenshotTaker taker) { screenshotTaker_ = std::move(taker); }

private:
    // Runs one step; the failure text, or none when it passed.
    std::optional<std::string> run(const Scenario::Step& step);
    std::optional<std::string> click(const std::string& path);
    std::optional<std::string> type(const std::string& path, const std::string& text);
    std::optional<std::string> expectText(const std::string& path, const std::string& expected);
    std::optional<std::string> expectPreference(const std::string& key, const std::string& expected);
    void setPreference(const std::string& type, const std::string& key, const std::string& value);
    std::optional<std::string> drag(const std::vector<std::string>& args);
    // Runs the step's expectation, then a frame, until it holds or its
    // seconds of real time have passed.
    std::optional<std::string> waitFor(const Scenario::Step& step);
    std::optional<std::string> screenshot(const std::string& file);
    // The save file "inventory" holds (or does not hold) `key`.
    std::optional<std::string> expectStoredKey(const std::string& key, bool stored);
    // Runs `action` in the input phase of the next frame and steps that frame.
    void duringNextInput(std::function<void()> action);
    engine::GameObject* find(const std::string& path) const;
    bool logged(const std::string& fragment) const;

    engine::Engine& engine_;
    float frameSeconds_;
    int sinkId_;
    mutable std::mutex logMutex_;
    std::vector<std::string> logLines_;
    std::optional<std::string> firstError_;
    ScreenshotTaker screenshotTaker_;
};

} // namespace app
