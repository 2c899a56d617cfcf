/*
 * Runs the engine in a window by hooking into its draw phase. Each frame calls the engine's step,
 * which reaches draw through the hook; draw builds and renders the list, takes due screenshots,
 * swaps, and then pumps events, which route passes to the input, the focused text field or a
 * scroll area. Window closing, signals, the frame limit and the finished screenshot all end in
 * requestQuit, which frame checks after the step. GL and SDL calls need the thread on which the
 * window made its context current.
 */
#include "engine/platform/WindowedRunner.h"

#include "engine/platform/GlCompositor.h"
#include "engine/render/Compositor.h"
#include "engine/services/Settings.h"

#include <atomic>
#include <charconv>
#include <csignal>
#include <thread>

#include <SDL2/SDL.h>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/GlApi.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/GlyphAtlas.h"
#include "engine/platform/PngFile.h"
#include "engine/platform/RenderTarget.h"
#include "engine/platform/SceneDrawer.h"
#include "engine/platform/SdlAudioOutput.h"
#include "engine/platform/SdlInputTranslator.h"
#include "engine/platform/SdlWindow.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::platform {

namespace {

// A signal handler may do very little, so it only sets this flag; pumpEvents later does the
// logging and asks the engine to quit.
std::atomic<bool> stopSignalled{false};

extern "C" void onStopSignal(int)
{
    stopSignalled.store(true);
}

template <class T>
bool parseNumber(const std::string& text, T& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12a" stops at the "a" and fails, and so does an empty
    // string.
    return error == std::errc() && ptr == end;
}

// The first component of type T on the object or its parents.
template <class T>
T* inParents(GameObject* object)
{
    for (; object != nullptr; object = object->parent())
        if (T* found = object->getComponent<T>())
            return found;
    return nullptr;
}

// Drops the last UTF-8 code point of `text`.
void eraseLastCodePoint(std::string& text)
{
    // Continuation bytes have the form 10xxxxxx, so bytes are dropped up to and including the
    // first that is not one. For "é" (C3 A9), A9 goes first, then C3 ends the loop.
    while (!text.empty()) {
        bool continuation = (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80;
        text.pop_back();
        if (!continuation)
            break;
    }
}

constexpr float wheelStepPixels = 60.0f;

} // namespace

std::optional<WindowedRunner::Options> WindowedRunner::parseArguments(const std::vector<std::string>& args,
                                                                      std::vector<std::string>& rest,
                                                                      std::string& error)
{
    Options options;
    rest.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the following argument and moves i past it, so the loop does not read the value as
        // an option of its own.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--hidden") {
            options.hidden = true;
        } else if (arg == "--screenshot") {
            if (!value(text))
                return std::nullopt;
            options.screenshot = text;
        } else if (arg == "--frames") {
            if (!value(text) || !parseNumber(text, options.frames) || options.frames < 1) {
                error = arg + " needs a whole number of frames above 0, not \"" + text + "\"";
                return std::nullopt;
            }
        } else if (arg == "--size") {
            // x stays npos when the value is missing or has no "x". "540x960" splits at 3 into
            // "540" and "960"; "540x960x2" fails because "960x2" is not wholly a number.
            std::size_t x = std::string::npos;
            if (value(text))
                x = text.find('x');
            if (x == std::string::npos || !parseNumber(text.substr(0, x), options.width) ||
                !parseNumber(text.substr(x + 1), options.height) || options.width < 1 || options.height < 1) {
                error = "--size needs WIDTHxHEIGHT, not \"" + text + "\"";
                return std::nullopt;
            }
        } else if (arg == "--fixed-delta") {
            // Written as a negated comparison so that NaN, which from_chars accepts, is refused
            // too.
            if (!value(text) || !parseNumber(text, options.fixedDelta) || !(options.fixedDelta > 0.0f)) {
                error = "--fixed-delta needs seconds above 0, not \"" + text + "\"";
                return std::nullopt;
            }
        } else {
            rest.push_back(arg);
        }
    }
    return options;
}

WindowedRunner::WindowedRunner(Engine& engine, const Options& options) : engine_(engine), options_(options)
{
    SdlWindow::Options windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.hidden = options.hidden;
    // Pacing is ours (the target frame rate), not the display's.
    windowOptions.vsync = false;
    // The window comes first because its constructor makes the GL context current for the GL
    // objects created after it.
    window_ = std::make_unique<SdlWindow>(windowOptions);
    glyphs_ = std::make_unique<GlyphAtlas>();
    renderer_ = std::make_unique<GlRenderer>(*glyphs_);
    drawer_ = std::make_unique<SceneDrawer>(*glyphs_);
    input_ = std::make_unique<SdlInputTranslator>();
    audio_ = std::make_unique<SdlAudioOutput>();
    AudioBackend::setCurrent(audio_.get());

    glm::ivec2 drawable = window_->drawableSize();
    Application::setScreenSize(drawable.x, drawable.y);
    input_->setSizes(window_->windowSize(), drawable);
    // The hook captures this, so the destructor has to remove it before the runner is gone.
    drawHook_ = engine_.addHook(Engine::Hook::Draw, "window drawing", [this] { draw(); });
    // Skins are composed on the graphics card unless the settings ask for the CPU.
    if (Settings::get("graphics.compositor", "gl") != "cpu") {
        // A failure here is not fatal: compositor_ stays null when construction throws, and the
        // destructor then leaves the installed compositor alone.
        try {
            compositor_ = std::make_shared<GlCompositor>(engine_);
            Compositor::install(compositor_);
        } catch (const std::exception& e) {
            Log::warning(std::string("window: compositing on the CPU, the GPU compositor did not start: ") + e.what());
        }
    }

    // Clears a stop left over from an earlier runner before the handlers are installed.
    stopSignalled.store(false);
    std::signal(SIGTERM, onStopSignal);
    std::signal(SIGINT, onStopSignal);
    // Taken last, so the time spent opening the window does not count towards the first frame's
    // delta.
    lastFrameTime_ = std::chrono::steady_clock::now();
}

// Undoes the constructor's registrations while the objects behind them still exist. The members
// then go in reverse order of declaration, so window_, declared before the GL objects, outlives
// them with its context.
WindowedRunner::~WindowedRunner()
{
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    if (compositor_) {
        Compositor::install(nullptr);
        compositor_.reset();
    }
    engine_.removeHook(drawHook_);
    SDL_StopTextInput();
    AudioBackend::setCurrent(nullptr);
}

// Focus follows the press, not the release, and is settled before Input hears of the press.
// pointer_ keeps the last touch position because scrolling is applied there. Text and keys have an
// effect here only while a field has focus.
void WindowedRunner::route(const InputEvent& event)
{
    using Type = InputEvent::Type;
    switch (event.type) {
    case Type::Quit:
        engine_.requestQuit();
        break;
    case Type::Resized: {
        glm::ivec2 drawable = window_->drawableSize();
        Application::setScreenSize(drawable.x, drawable.y);
        break;
    }
    case Type::TouchBegan:
        pointer_ = event.position;
        focusAt(event.position);
        Input::mouseDown(0, event.position);
        break;
    case Type::TouchMoved:
        pointer_ = event.position;
        Input::mouseMove(event.position);
        break;
    case Type::TouchEnded:
        pointer_ = event.position;
        Input::mouseUp(0, event.position);
        break;
    case Type::Scroll:
        scrollAt(pointer_, event.delta);
        break;
    case Type::Text:
        if (InputField* field = focused_.get())
            field->setText(field->text() + event.text);
        break;
    case Type::KeyDown:
        if (InputField* field = focused_.get()) {
            if (event.key == "Backspace") {
                std::string text = field->text();
                eraseLastCodePoint(text);
                field->setText(text);
            } else if (event.key == "Return" || event.key == "Keypad Enter") {
                // Return passes the field's current text to typeText before focus is dropped;
                // Escape drops focus without that call.
                field->typeText(field->text());
                focused_ = nullptr;
                SDL_StopTextInput();
            } else if (event.key == "Escape") {
                focused_ = nullptr;
                SDL_StopTextInput();
            }
        }
        break;
    case Type::KeyUp:
        break;
    }
}

void WindowedRunner::focusAt(glm::vec2 position)
{
    std::vector<Graphic*> hits = EventSystem::raycastAll(position);
    // Only the front hit counts, but its parents are searched too, so pressing a graphic inside a
    // field focuses that field. A press anywhere else clears the focus and ends SDL's text input.
    InputField* field = hits.empty() ? nullptr : inParents<InputField>(&hits.front()->gameObject());
    focused_ = field;
    if (field != nullptr)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void WindowedRunner::scrollAt(glm::vec2 position, glm::vec2 delta)
{
    std::vector<Graphic*> hits = EventSystem::raycastAll(position);
    ScrollRect* scroll = hits.empty() ? nullptr : inParents<ScrollRect>(&hits.front()->gameObject());
    RectTransform* content = scroll ? scroll->content.get() : nullptr;
    if (content == nullptr)
        return;
    // A wheel notch moves the content a fixed distance, whatever its length.
    glm::vec2 view = RectTransform::of(scroll->gameObject()).worldRect().size();
    // The part of the content that does not fit the view, which is the distance a normalized
    // position from 0 to 1 covers. An axis without overflow is skipped below, which also avoids
    // dividing by zero.
    glm::vec2 overflow = content->worldRect().size() - view;
    glm::vec2 position01 = scroll->normalizedPosition();
    // With an overflow of 600, a delta of 1 adds 60 / 600 = 0.1, so 0.5 becomes 0.6; with an
    // overflow of 60 the same delta spans the whole range. The horizontal axis subtracts its delta
    // instead.
    if (scroll->vertical && overflow.y > 0.0f)
        position01.y = std::clamp(position01.y + delta.y * wheelStepPixels / overflow.y, 0.0f, 1.0f);
    if (scroll->horizontal && overflow.x > 0.0f)
        position01.x = std::clamp(position01.x - delta.x * wheelStepPixels / overflow.x, 0.0f, 1.0f);
    scroll->stopMovement();
    scroll->setNormalizedPosition(position01);
}

void WindowedRunner::pumpEvents()
{
    // Refreshed before polling, so events are translated with the current window and drawable
    // sizes.
    input_->setSizes(window_->windowSize(), window_->drawableSize());
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (std::optional<InputEvent> translated = input_->translate(event))
            route(*translated);
    // exchange clears the flag as it reads it, so one signal is handled once.
    if (stopSignalled.exchange(false)) {
        Log::info("window: asked to stop; quitting");
        engine_.requestQuit();
    }
}

// The order matters: lastSize_ is set before any screenshot reads it, and screenshots come before
// the swap, after which the back buffer's content is undefined.
void WindowedRunner::draw()
{
    glm::ivec2 size = window_->drawableSize();
    list_.clear();
    drawer_->build(list_, size.x, size.y);
    RenderTarget::bindDefault(size.x, size.y);
    renderer_->clear({0.0f, 0.0f, 0.0f, 1.0f});
    renderer_->render(list_, size.x, size.y);
    renderer_->endFrame();
    lastSize_ = size;
    ++frames_;

    // With frames at 10 the shot is taken on the tenth frame; with 0 it is taken on the third.
    // frames_ already includes the frame just drawn.
    int lastFrame = options_.frames > 0 ? options_.frames : Options::screenshotFrames;
    if (!options_.screenshot.empty() && !screenshotTaken_ && frames_ >= lastFrame) {
        screenshotTaken_ = true;
        screenshotFailed_ = !writeScreenshot(options_.screenshot);
        engine_.requestQuit();
    }
    // These requests do not touch screenshotFailed_, so a failed one leaves run's exit code as it
    // is.
    for (const std::filesystem::path& file : requested_)
        writeScreenshot(file);
    requested_.clear();
    if (options_.frames > 0 && frames_ >= options_.frames)
        engine_.requestQuit();
    window_->swap();
    // What arrived during this frame goes to the next frame's input phase.
    pumpEvents();
}

std::vector<std::uint8_t> WindowedRunner::drawnPixels(int& width, int& height) const
{
    width = lastSize_.x;
    height = lastSize_.y;
    // The cast comes first so that the product is computed in size_t and not in int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    if (pixels.empty())
        return pixels;
    // Another framebuffer may still be bound for reading, so the window's own is selected
    // explicitly.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The window has no use for alpha; a screenshot is opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    return pixels;
}

void WindowedRunner::requestScreenshot(const std::filesystem::path& file)
{
    // Only queued here; the next draw writes every queued file from the same frame.
    requested_.push_back(file);
}

bool WindowedRunner::writeScreenshot(const std::filesystem::path& file)
{
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels = drawnPixels(width, height);
    bool ok = PngFile::write(file, width, height, pixels);
    if (ok)
        Log::info("screenshot: wrote " + file.string());
    return ok;
}

bool WindowedRunner::frame()
{
    auto start = std::chrono::steady_clock::now();
    // Measured from start to start, so the previous frame's wait is part of the delta.
    float elapsed = std::chrono::duration<float>(start - lastFrameTime_).count();
    lastFrameTime_ = start;
    engine_.step(options_.fixedDelta > 0.0f ? options_.fixedDelta : elapsed);
    // Checked before the wait, so quitting does not sleep through one more frame.
    if (engine_.quitRequested())
        return false;
    // The deadline is worked out from the frame's start, so time spent in the step shortens the
    // wait.
    std::this_thread::sleep_until(pacer_.nextDeadline(start, Application::targetFrameRate()));
    return true;
}

int WindowedRunner::run()
{
    while (frame()) {
    }
    return screenshotFailed_ ? 1 : 0;
}

int runWindowed(Engine& engine, const std::vector<std::string>& args)
{
    std::vector<std::string> rest;
    std::string error;
    std::optional<WindowedRunner::Options> options = WindowedRunner::parseArguments(args, rest, error);
    if (!options) {
        Log::error("window: " + error);
        return 2;
    }
    try {
        // The runner lives inside the try block, so its destructor has run before the error is
        // logged, and exceptions from the game loop also give 2.
        WindowedRunner runner(engine, *options);
        return runner.run();
    } catch (const std::exception& e) {
        Log::error(std::string("window: ") + e.what());
        return 2;
    }
}

} // namespace engine::platform
