#pragma once

#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace engine::platform {

// The game's window with an OpenGL 3.3 core context made current on the
// calling thread. Asks for 3.3 core first and, where a driver offers no core
// profile, falls back to a 3.3 compatibility context (logged). Throws
// std::runtime_error when SDL's video, the window or a 3.3 context cannot be
// had. Owns SDL's video subsystem while it lives; not copyable.
class SdlWindow {
public:
    struct Options {
        std::string title = "caseroll";
        int width = 540;     // portrait by default
        int height = 960;
        bool resizable = true;
        bool hidden = false;
        bool vsync = true;
    };

    explicit SdlWindow(const Options& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The drawable size in pixels (may differ from the window size on high-DPI screens).
    glm::ivec2 drawableSize() const;
    // The window size in screen units (what mouse events use).
    glm::ivec2 windowSize() const;
    void swap();
    // "4.5 (Core Profile) Mesa ..." and the like, for the log.
    const std::string& glVersion() const { return glVersion_; }
    bool coreProfile() const { return core_; }
    SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string glVersion_;
    bool core_ = true;
};

} // namespace engine::platform
