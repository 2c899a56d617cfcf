#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/platform/DrawList.h"
#include "engine/platform/FramePacer.h"

namespace engine {
class Engine;
class InputField;
}

namespace engine::platform {

class GlRenderer;
class GlyphAtlas;
class SceneDrawer;
class SdlAudioOutput;
class SdlInputTranslator;
class SdlWindow;
struct InputEvent;

// The game in a window. While a runner exists, the engine's draw phase
// draws the scenes into the window, shows them and collects the window's
// events for the next frame's input phase, so any driver of Engine::step
// (the frame loop below, the scenario player) plays in the window. frame()
// adds the pacing to the target frame rate. Closing the window, SIGTERM and
// SIGINT ask the engine to quit; the loop ends after that frame, and the
// engine's shutdown saves the preferences.
class WindowedRunner {
public:
    struct Options {
        int width = 540;
        int height = 960;
        bool hidden = false;
        // Ask the engine to quit after this many drawn frames (0: never).
        int frames = 0;
        // Write the screen to this PNG after the last of `frames` (or of
        // `screenshotFrames` when no frame count is given), then quit.
        std::filesystem::path screenshot;
        static constexpr int screenshotFrames = 3;
        // Seconds each frame lasts in game time; 0 uses the real time elapsed.
        float fixedDelta = 0.0f;
    };

    // Reads the window options from command-line arguments and leaves the
    // rest in `rest`, in order: --screenshot FILE, --frames N (quit after N
    // frames; the screenshot is taken at the last), --size WxH,
    // --fixed-delta SECONDS, --hidden. Numbers are read locale-free. None, with `error` set, when a
    // value is missing or malformed.
    static std::optional<Options> parseArguments(const std::vector<std::string>& args, std::vector<std::string>& rest,
                                                 std::string& error);

    // Opens the window, the renderer and the audio output (made the engine's
    // audio backend) for `engine`, which must outlive the runner. Throws
    // std::runtime_error when no window or OpenGL 3.3 context can be had.
    WindowedRunner(Engine& engine, const Options& options);
    ~WindowedRunner();
    WindowedRunner(const WindowedRunner&) = delete;
    WindowedRunner& operator=(const WindowedRunner&) = delete;

    // One frame: the engine's step (which draws and shows), then the wait
    // for the target frame rate. False once the engine was asked to quit
    // (window closed, signal, frame limit or screenshot written).
    bool frame();
    // Frames until frame() says stop. 0, or 1 when the screenshot could not
    // be written.
    int run();

    // Writes the next frame drawn to `file` as a PNG, before it is shown;
    // a failure is logged.
    void requestScreenshot(const std::filesystem::path& file);

    long framesRun() const { return frames_; }
    SdlWindow& window() { return *window_; }

private:
    void pumpEvents();
    void route(const InputEvent& event);
    void scrollAt(glm::vec2 position, glm::vec2 delta);
    void focusAt(glm::vec2 position);
    void draw();
    // Reads the frame just drawn (RGBA8, rows bottom-up) and writes it.
    bool writeScreenshot(const std::filesystem::path& file);
    std::vector<std::uint8_t> drawnPixels(int& width, int& height) const;

    Engine& engine_;
    Options options_;
    std::unique_ptr<SdlWindow> window_;
    // The compositor the game uses while the window is up (null: the CPU one).
    std::shared_ptr<class GlCompositor> compositor_;
    std::unique_ptr<GlyphAtlas> glyphs_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<SceneDrawer> drawer_;
    std::unique_ptr<SdlAudioOutput> audio_;
    std::unique_ptr<SdlInputTranslator> input_;
    DrawList list_;
    glm::ivec2 lastSize_{0};
    Handle<InputField> focused_;
    glm::vec2 pointer_{0.0f};
    int drawHook_ = 0;
    long frames_ = 0;
    std::vector<std::filesystem::path> requested_;
    bool screenshotTaken_ = false;
    bool screenshotFailed_ = false;
    std::chrono::steady_clock::time_point lastFrameTime_;
    FramePacer pacer_;
};

// Runs the game in a window for an engine whose first scene is requested:
// reads the window options from `args` (unknown ones are ignored), runs
// until the game quits and returns the exit code (2 for malformed options
// or no window, 1 for a failed screenshot, else 0).
int runWindowed(Engine& engine, const std::vector<std::string>& args);

} // namespace engine::platform
