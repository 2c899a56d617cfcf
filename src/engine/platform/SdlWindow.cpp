/*
 * Opens an SDL window with an OpenGL context of version 3.3 or later, reports its two sizes and
 * swaps its buffers. The constructor tries a core profile, then a compatibility one, and checks
 * the version actually obtained. It throws when no usable window or context results; since an
 * object whose constructor throws gets no destructor call, each failure path releases by hand what
 * was already made.
 */
#include "engine/platform/SdlWindow.h"

#include <stdexcept>

#include <SDL2/SDL.h>

#include "engine/platform/GlApi.h"
#include "engine/services/Log.h"

namespace engine::platform {

namespace {

SDL_GLContext createContext(SDL_Window* window, int profile)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    return SDL_GL_CreateContext(window);
}

} // namespace

SdlWindow::SdlWindow(const Options& options)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("window: SDL video does not start: ") + SDL_GetError());

    // The window's pixel format is chosen when it is created, so these buffer attributes have to
    // be set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (window_ == nullptr) {
        // The message is copied before the clean-up call, which may replace SDL's current error.
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("window: cannot be created: " + reason);
    }

    context_ = createContext(window_, SDL_GL_CONTEXT_PROFILE_CORE);
    if (context_ == nullptr) {
        Log::warning(std::string("window: no OpenGL 3.3 core context (") + SDL_GetError() +
                     "); trying a compatibility context");
        core_ = false;
        context_ = createContext(window_, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    }
    if (context_ == nullptr) {
        std::string reason = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("window: no OpenGL 3.3 context: " + reason);
    }
    int major = 0, minor = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
    // Checks what the driver gave, not what was asked for: 3.2 is refused, while 3.3 and 4.1 pass.
    if (major < 3 || (major == 3 && minor < 3)) {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("window: the driver offers OpenGL " + std::to_string(major) + "." +
                                 std::to_string(minor) + ", below 3.3");
    }
    // Acts on the current context, which SDL_GL_CreateContext has just set. An interval of 1 makes
    // swap() wait for the vertical refresh, 0 does not; a refusal by the driver is not treated as
    // an error.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    const GLubyte* version = glGetString(GL_VERSION);
    const GLubyte* renderer = glGetString(GL_RENDERER);
    glVersion_ = std::string(version ? reinterpret_cast<const char*>(version) : "?") + " on " +
                 (renderer ? reinterpret_cast<const char*>(renderer) : "?");
    Log::info("window: OpenGL " + glVersion_);
}

SdlWindow::~SdlWindow()
{
    // Released in reverse order of creation: the context goes before its window, and the window
    // before the video subsystem.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last subsystem out frees SDL's own global state too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

glm::ivec2 SdlWindow::drawableSize() const
{
    int width = 0, height = 0;
    // Pixels, not window units: on a high-DPI display a 540 x 960 window may have a 1080 x 1920
    // drawable.
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {width, height};
}

glm::ivec2 SdlWindow::windowSize() const
{
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {width, height};
}

void SdlWindow::swap()
{
    SDL_GL_SwapWindow(window_);
}

} // namespace engine::platform
