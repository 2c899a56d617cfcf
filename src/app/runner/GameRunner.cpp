/*
 * Carries a run from parsed options to the exit code. It loads the scenario, registers components,
 * builds the engine, picks a start scene and opens a window if one is wanted; then the scenario
 * player, the window's loop or a headless loop drives the frames. Setup errors return 2 and a
 * failed scenario 1, while a window run returns the window's own code. Errors go to err, and help
 * and progress lines to out.
 */
#include "app/runner/GameRunner.h"

#include "app/registration/Registration.h"
#include "app/runner/Scenario.h"
#include "app/runner/ScenarioPlayer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/services/Application.h"
#include "engine/services/LocalAdService.h"
#include "fixtures/Fixtures.h"

#include <memory>
#include <ostream>

namespace app {

namespace {
// Seconds per frame: a target rate of 30 gives about 0.033. Zero or a negative rate counts as 60,
// which also avoids dividing by zero.
float frameSeconds()
{
    int rate = engine::Application::targetFrameRate();
    return 1.0f / static_cast<float>(rate > 0 ? rate : 60);
}
} // namespace

int GameRunner::run(const CommandLine& options, std::ostream& out, std::ostream& err)
{
    if (options.help) {
        out << CommandLine::usage();
        return 0;
    }
    // Loaded before the engine is built, so a bad scenario file is reported without starting
    // anything.
    std::optional<Scenario> scenario;
    if (options.scenario) {
        std::string error;
        scenario = Scenario::load(*options.scenario, error);
        if (!scenario) {
            err << "caseroll: " << error << "\n";
            return 2;
        }
    }

    Registration::registerComponents(engine::ComponentRegistry::instance());
    // Has to be complete before the Engine is constructed from it below. Folders not given on the
    // command line keep the Config's own defaults.
    engine::Engine::Config config;
    if (options.contentDir)
        config.contentPath = *options.contentDir;
    // The test scenes live in the content's test/ folder, with components of
    // their own that the game does not register.
    if (scenario || options.testContent)
        fixtures::Fixtures::addTestContent(engine::ComponentRegistry::instance(), config);
    if (options.dataDir)
        config.dataPath = *options.dataDir;
    config.settingOverrides = options.settings;
    config.quitOnSignals = true;
    // Declared outside the try block, so that the engine lives until the end of the run.
    std::unique_ptr<engine::Engine> engine;
    try {
        engine = std::make_unique<engine::Engine>(config);
    } catch (const std::exception& e) {
        err << "caseroll: the engine did not start: " << e.what() << "\n";
        return 2;
    }
    // Needs the constructed engine, and must come before the first loadScene below.
    Registration::install(*engine);
    // The desktop's ads: timers and a placeholder panel, nothing online.
    engine::AdService::setCurrent(std::make_shared<engine::LocalAdService>());

    std::string startScene;
    if (options.scene) {
        // A scene asked for by name must exist, or the run ends here. A missing default scene only
        // prints a message, and the run goes on with none.
        if (!engine::SceneManager::sceneExists(*options.scene)) {
            err << "caseroll: there is no scene \"" << *options.scene << "\"\n";
            return 2;
        }
        startScene = *options.scene;
    } else if (!scenario) {
        if (engine::SceneManager::sceneExists(kFirstScene))
            startScene = kFirstScene;
        else
            err << "caseroll: no start scene: the content has no scene \"" << kFirstScene
                << "\"; --scene NAME picks one\n";
    }

    // Scenarios run headless unless --window asks for the window; the game
    // itself opens the window unless --headless.
    bool windowed = !options.headless && (!scenario || options.window);
    // Declared after the engine and therefore destroyed before it, since the window is built on a
    // reference to it.
    std::unique_ptr<engine::platform::WindowedRunner> window;
    if (windowed) {
        // The options are turned back into arguments so that the window's own parser checks them;
        // a size it refuses ends the run with 2. Only those given are passed on, which leaves the
        // rest to its defaults.
        std::vector<std::string> windowArgs;
        if (options.frames)
            windowArgs.insert(windowArgs.end(), {"--frames", std::to_string(*options.frames)});
        if (options.screenshot)
            windowArgs.insert(windowArgs.end(), {"--screenshot", options.screenshot->string()});
        if (options.windowSize)
            windowArgs.insert(windowArgs.end(), {"--size", *options.windowSize});
        std::vector<std::string> rest;
        std::string error;
        std::optional<engine::platform::WindowedRunner::Options> windowOptions =
            engine::platform::WindowedRunner::parseArguments(windowArgs, rest, error);
        if (!windowOptions) {
            err << "caseroll: " << error << "\n";
            return 2;
        }
        try {
            window = std::make_unique<engine::platform::WindowedRunner>(*engine, *windowOptions);
        } catch (const std::exception& e) {
            err << "caseroll: no window could be opened (" << e.what() << "); --headless runs without one\n";
            return 2;
        }
    }

    out << "caseroll: " << (windowed ? "window" : "headless run") << " on "
        << engine::Application::contentPath().string() << ", data in "
        << engine::Application::persistentDataPath().string() << "\n";
    // Read once, so every step made in this function has the same length, whatever the real time
    // between frames.
    float frame = frameSeconds();
    if (!startScene.empty()) {
        engine::SceneManager::loadScene(startScene);
        // One frame runs with the start scene before the scenario or either loop takes over.
        engine->step(frame);
    }

    if (scenario) {
        ScenarioPlayer player(*engine, frame);
        // Set only when there is a window to capture. The lambda refers to the local window
        // pointer, which outlives the player declared in this block.
        if (window)
            player.setScreenshotTaker([&window](const std::filesystem::path& file) { window->requestScreenshot(file); });
        ScenarioPlayer::Result result = player.play(*scenario);
        if (!result.passed) {
            err << "caseroll: scenario failed: " << result.message << "\n";
            return 1;
        }
        out << "caseroll: scenario " << scenario->source() << " passed (" << result.stepsRun << " steps)\n";
        return 0;
    }

    if (window) {
        int code = window->run();
        out << "caseroll: ran " << engine->frameCount() << " frames in the window\n";
        return code;
    }

    // In a headless run --seconds takes precedence over --frames; with neither, kDefaultFrames
    // sets the length.
    if (options.seconds) {
        engine->stepSeconds(*options.seconds, frame);
    } else {
        long frames = options.frames.value_or(kDefaultFrames);
        // A quit request ends the loop early, so the line below prints the engine's own frame
        // count and not the number asked for.
        for (long i = 0; i < frames && !engine->quitRequested(); ++i)
            engine->step(frame);
    }
    out << "caseroll: ran " << engine->frameCount() << " frames"
        << (startScene.empty() ? std::string(" with no scene") : " of scene " + startScene) << "\n";
    return 0;
}

} // namespace app
