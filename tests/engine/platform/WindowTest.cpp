// The game's window end to end: a test scene with a camera, a textured mesh
// and a canvas, a button clicked through SDL's own event queue, a screenshot
// checked pixel by pixel, and the quit paths.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <SDL2/SDL.h>
#include <unistd.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderToolkit.h"
#include "engine/platform/PngFile.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/services/Application.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiToolkit.h"

using namespace engine;
using namespace engine::platform;

namespace {

// Turns its target image green and notes it in the preferences when clicked.
class ClickPainter : public Component {
public:
    // A handle and not a bare pointer: get() gives null when there is no image, and paint() then
    // only counts.
    Handle<Image> target;

    static void describe(ComponentType::Builder<ClickPainter>& type)
    {
        // These names let scene data set the target and a button call paint; no test calls it
        // directly.
        type.field("target", &ClickPainter::target).method("paint", &ClickPainter::paint);
    }

    void paint()
    {
        if (Image* image = target.get())
            image->color = {0, 1, 0, 1};
        // Counts instead of setting a flag, so a click delivered twice would show up as 2.
        Preferences::instance().setInt("painted", Preferences::instance().getInt("painted") + 1);
    }
};

using Pixel = std::array<std::uint8_t, 4>;

// Gives each test an engine of its own with the test scene requested. The runners are locals of
// the test bodies and refer to this engine, so they are gone before TearDown destroys it.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dataDir_ = std::filesystem::temp_directory_path() / ("caseroll-window-" + std::to_string(::getpid()) + "-" +
                                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Preferences left by an earlier run with the same process id would otherwise be loaded
        // and upset the counts.
        std::filesystem::remove_all(dataDir_);
        ComponentRegistry& registry = ComponentRegistry::instance();
        UiToolkit::registerComponents(registry);
        RenderToolkit::registerComponents(registry);
        // The types have to be known by name before the scene that uses them is loaded.
        registry.add<ClickPainter>("ClickPainter");

        Engine::Config config;
        config.contentPath = std::filesystem::path(CASEROLL_CONTENT_DIR) / "test" / "platform";
        config.dataPath = dataDir_;
        engine_ = std::make_unique<Engine>(config);
        Input::install(*engine_);
        UiToolkit::install(*engine_);
        // Only requests the scene. Its objects appear with the first frame, so a test has to run
        // one before it looks for them.
        ASSERT_TRUE(SceneManager::loadScene("window_test"));
    }

    void TearDown() override
    {
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    // The centre of an object's rectangle in the window's coordinates (y down).
    glm::ivec2 windowPoint(const char* path, WindowedRunner& runner)
    {
        GameObject* object = GameObject::findActive(path);
        EXPECT_NE(object, nullptr) << path;
        // Falls back to zero when the object is missing, so that the failure above is reported
        // without a crash.
        glm::vec2 centre = object ? RectTransform::of(*object).worldRect().center() : glm::vec2(0.0f);
        // The world has y up and the window y down: in a window 960 high, a centre at y = 700
        // becomes 260. World units are taken as window units, so window and drawable must have the
        // same size.
        return {static_cast<int>(centre.x), runner.window().windowSize().y - static_cast<int>(centre.y)};
    }

    static void pushMouse(Uint32 type, glm::ivec2 at)
    {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = at.x;
        event.button.y = at.y;
        event.button.windowID = 0;
        // SDL answers 1 when the event was queued, 0 when a filter dropped it and a negative
        // number on failure.
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    static void pushText(const char* text)
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The event has room for a short text only; snprintf cuts a longer one and always ends it
        // with a zero.
        std::snprintf(event.text.text, sizeof(event.text.text), "%s", text);
        SDL_PushEvent(&event);
    }

    static void pushKey(SDL_Keycode key)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }

    Rect worldRectOf(const char* path)
    {
        GameObject* object = GameObject::findActive(path);
        // An empty rectangle stands for a missing object, so a caller that needs the object has to
        // check the width.
        return object ? RectTransform::of(*object).worldRect() : Rect{};
    }

    // The limits are wide because smoothing and blending keep edge pixels from reaching the pure
    // colour.
    static bool isGreen(Pixel p) { return p[1] > 200 && p[0] < 60 && p[2] < 60; }
    static bool isYellow(Pixel p) { return p[0] > 160 && p[1] > 160 && p[2] < 90; }

    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
};

WindowedRunner::Options testOptions()
{
    WindowedRunner::Options options;
    // A fixed step makes the results independent of how fast the machine draws.
    options.fixedDelta = 1.0f / 60.0f;
    return options;
}

} // namespace

TEST_F(WindowTest, AClickThroughTheWindowRepaintsAndTheScreenshotShowsTheScene)
{
    WindowedRunner runner(*engine_, testOptions());
    ASSERT_TRUE(runner.frame());   // carries out the scene load
    ASSERT_TRUE(runner.frame());
    ASSERT_NE(GameObject::findActive("Canvas/Button"), nullptr);

    glm::ivec2 button = windowPoint("Canvas/Button", runner);
    pushMouse(SDL_MOUSEBUTTONDOWN, button);
    ASSERT_TRUE(runner.frame());
    // Still in the queue here: the first of the engine steps below takes it in and completes the
    // click.
    pushMouse(SDL_MOUSEBUTTONUP, button);
    // A driver that steps the engine itself (as the scenario player does)
    // still draws into the window and feeds it its events.
    long drawn = runner.framesRun();
    for (int i = 0; i < 3; ++i)
        engine_->step(1.0f / 60.0f);
    // The runner is tied to the engine's steps, so stepping the engine directly counts as a drawn
    // frame too.
    EXPECT_EQ(runner.framesRun(), drawn + 3);
    EXPECT_EQ(Preferences::instance().getInt("painted"), 1);

    std::filesystem::path shot = dataDir_ / "shot.png";
    // Only notes the wish; the next frame writes the file, so it can be read only after that.
    runner.requestScreenshot(shot);
    ASSERT_TRUE(runner.frame());
    std::optional<PngFile::Image> image = PngFile::read(shot);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 540);
    ASSERT_EQ(image->height, 960);

    // The coloured image at its place, repainted by the click, and nothing green beside it.
    Rect box = worldRectOf("Canvas/ColourBox");
    ASSERT_GT(box.width, 0.0f);
    // The image has its bottom row first and one pixel per world unit, so world coordinates can be
    // used as pixel indices.
    EXPECT_TRUE(isGreen(image->at(static_cast<int>(box.center().x), static_cast<int>(box.center().y))));
    // Two pixels inside the upper left corner, and in the next line three beyond the right edge:
    // together they pin down size and place, not only the colour at the centre.
    EXPECT_TRUE(isGreen(image->at(static_cast<int>(box.x) + 2, static_cast<int>(box.yMax()) - 2)));
    EXPECT_FALSE(isGreen(image->at(static_cast<int>(box.xMax()) + 3, static_cast<int>(box.center().y))));

    // The yellow text, Cyrillic included, lies inside its rectangle; its
    // rich-text part is cyan.
    Rect label = worldRectOf("Canvas/Label");
    int yellowInside = 0, yellowOutside = 0, cyanInside = 0;
    // Goes over the whole image and not just the label, because stray yellow anywhere else is also
    // a failure.
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            Pixel p = image->at(x, y);
            bool inside = label.contains({static_cast<float>(x), static_cast<float>(y)});
            if (isYellow(p))
                (inside ? yellowInside : yellowOutside) += 1;
            if (inside && p[0] < 60 && p[1] > 160 && p[2] > 160)
                ++cyanInside;
        }
    // Lower bounds only, since the exact number of covered pixels depends on how the glyphs are
    // drawn.
    EXPECT_GT(yellowInside, 400);
    EXPECT_EQ(yellowOutside, 0);
    EXPECT_GT(cyanInside, 80);

    // The test mesh with its texture: magenta top half over a cyan bottom
    // half, lit, on the camera's dark blue.
    Pixel top = image->at(270, 380), bottom = image->at(270, 100), outside = image->at(20, 100);
    // Lighting darkens the texture, so a full channel only has to pass 120 while an empty one must
    // stay below 40.
    EXPECT_TRUE(top[0] > 120 && top[1] < 40 && top[2] > 120) << int(top[0]) << "," << int(top[1]) << "," << int(top[2]);
    EXPECT_TRUE(bottom[0] < 40 && bottom[1] > 120 && bottom[2] > 120) << int(bottom[0]) << "," << int(bottom[1]);
    EXPECT_TRUE(outside[0] < 10 && outside[1] < 10 && outside[2] > 60 && outside[2] < 90);
}

TEST_F(WindowTest, TypingGoesToTheFocusedFieldAndTheWheelScrollsTheViewUnderThePointer)
{
    WindowedRunner runner(*engine_, testOptions());
    ASSERT_TRUE(runner.frame());
    ASSERT_TRUE(runner.frame());
    auto* field = GameObject::findActive("Canvas/Field")->getComponent<InputField>();
    ASSERT_NE(field, nullptr);
    std::vector<std::string> confirmed;
    field->onEndEdit.addListener([&](const std::string& text) { confirmed.push_back(text); });

    // Typing before any field has the focus goes nowhere.
    pushText("lost");
    ASSERT_TRUE(runner.frame());
    EXPECT_EQ(field->text(), "");

    glm::ivec2 at = windowPoint("Canvas/Field", runner);
    pushMouse(SDL_MOUSEBUTTONDOWN, at);
    // Press and release reach the same frame and must still make a click that gives the field the
    // focus.
    pushMouse(SDL_MOUSEBUTTONUP, at);
    ASSERT_TRUE(runner.frame());
    pushText("Ab");
    pushText("\xD0\xAF");   // a two-byte letter, erased whole
    pushKey(SDLK_BACKSPACE);
    ASSERT_TRUE(runner.frame());
    // Events are handled in the order of the queue: "Ab", then the Cyrillic letter, then the
    // backspace that takes this letter away again.
    EXPECT_EQ(field->text(), "Ab");
    pushKey(SDLK_RETURN);
    // Sent in the same frame as Return, so the focus has to end right at the confirmation and not
    // at the end of the frame.
    pushText("late");
    ASSERT_TRUE(runner.frame());
    // Exactly one entry, so losing the focus did not report the text a second time.
    EXPECT_EQ(confirmed, std::vector<std::string>{"Ab"});
    EXPECT_EQ(field->text(), "Ab");   // the focus ended with the confirmation

    auto* scroll = GameObject::findActive("Canvas/Scroll")->getComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // Half of the 300 px overhang, 150 px from the bottom. One notch of 60 px is 0.2 of the
    // overhang, which leads from 0.5 to 0.3.
    scroll->setNormalizedPosition({0.0f, 0.5f});
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    glm::ivec2 over = windowPoint("Canvas/Scroll", runner);
    move.motion.x = over.x;
    move.motion.y = over.y;
    // The motion must come before the wheel: the wheel event is given no position, and the view is
    // picked by where the pointer was last.
    SDL_PushEvent(&move);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&wheel);
    ASSERT_TRUE(runner.frame());
    // One notch down is 60 px of the 300 px the content overhangs.
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.3f, 0.01f);
}

TEST_F(WindowTest, AResizedWindowResizesTheScreenAndTheCanvasFollows)
{
    WindowedRunner runner(*engine_, testOptions());
    ASSERT_TRUE(runner.frame());
    ASSERT_TRUE(runner.frame());
    SDL_SetWindowSize(runner.window().handle(), 600, 800);
    // The new size may take some frames to arrive from the window system, so this waits for it but
    // gives up after five. The extra frame below lets the canvas follow.
    for (int i = 0; i < 5 && Application::screenWidth() != 600; ++i)
        ASSERT_TRUE(runner.frame());
    ASSERT_TRUE(runner.frame());
    EXPECT_EQ(Application::screenWidth(), 600);
    // The box is 170 left of the centre and 380 above it. The centre is now (300, 400), which puts
    // the box at (130, 780), the pixel looked at below.
    EXPECT_EQ(Application::screenHeight(), 800);
    // The box keeps its place relative to the canvas centre.
    EXPECT_EQ(worldRectOf("Canvas/ColourBox").center(), glm::vec2(300 - 170, 400 + 380));

    std::filesystem::path shot = dataDir_ / "resized.png";
    runner.requestScreenshot(shot);
    ASSERT_TRUE(runner.frame());
    std::optional<PngFile::Image> image = PngFile::read(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 600);
    EXPECT_EQ(image->height, 800);
    Pixel box = image->at(130, 780);
    EXPECT_TRUE(box[0] > 200 && box[1] < 60) << int(box[0]) << "," << int(box[1]);   // still red, now at its new place
}

TEST_F(WindowTest, TheFramesOptionQuitsAfterItsFrames)
{
    EXPECT_EQ(runWindowed(*engine_, {"--frames", "2", "--fixed-delta", "0.02"}), 0);
    // SetUp runs no frame, so the count comes from this call alone.
    EXPECT_EQ(engine_->frameCount(), 2);
}

TEST_F(WindowTest, TheScreenshotOptionWritesAtTheLastFrameAndQuits)
{
    std::filesystem::path shot = dataDir_ / "option.png";
    int code = runWindowed(*engine_, {"--screenshot", shot.string(), "--frames", "4", "--fixed-delta", "0.02"});
    EXPECT_EQ(code, 0);
    // The screenshot does not end the run early: all four frames are run, and the picture exists
    // when the call returns.
    EXPECT_EQ(engine_->frameCount(), 4);
    std::optional<PngFile::Image> image = PngFile::read(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 540);
    // Arguments that cannot be read give exit code 2, apart from the 0 of a normal end.
    EXPECT_EQ(runWindowed(*engine_, {"--frames", "zero"}), 2);
}

TEST_F(WindowTest, SigtermAndClosingTheWindowQuitThroughTheEngineAndKeepThePreferences)
{
    {
        // The inner block destroys the runner before the engine it refers to is reset.
        WindowedRunner runner(*engine_, testOptions());
        ASSERT_TRUE(runner.frame());
        Preferences::instance().setInt("painted", 7);
        engine_->quitting().addListener([] { Preferences::instance().setInt("quit noticed", 1); });
        // raise() delivers the signal before it returns. The runner must have its handler in place
        // by then, or the default action would end the test process.
        std::raise(SIGTERM);
        // False means that no further frame should follow; here the frame itself notices the
        // signal and asks the engine to quit.
        EXPECT_FALSE(runner.frame());
        EXPECT_TRUE(engine_->quitRequested());
    }
    // Shuts the engine down before the file is read, so that the last save is on disk.
    engine_.reset();
    std::ifstream file(dataDir_ / "preferences.json");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("\"painted\""), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\"quit noticed\""), std::string::npos) << "the quit notice came before the last save";

    Engine::Config config;
    config.contentPath = std::filesystem::path(CASEROLL_CONTENT_DIR) / "test" / "platform";
    config.dataPath = dataDir_;
    // A second engine on the same data directory has to find the value that the first one saved.
    engine_ = std::make_unique<Engine>(config);
    EXPECT_EQ(Preferences::instance().getInt("painted"), 7);
    // Declared outside the block because the listener refers to it until the engine is gone.
    int notices = 0;
    {
        WindowedRunner runner(*engine_, testOptions());
        engine_->quitting().addListener([&notices] { ++notices; });
        SDL_Event close{};
        close.type = SDL_QUIT;
        SDL_PushEvent(&close);
        EXPECT_FALSE(runner.frame());
    }
    engine_.reset();
    // Counted after the engine's end, so a second notice sent during its shutdown would show as
    // well.
    EXPECT_EQ(notices, 1);
}

TEST(WindowOptions, ParseKnownOptionsAndLeaveTheRest)
{
    struct Case {
        std::vector<std::string> args;
        bool ok;
        // Unknown options are handed on with their values, in order, for another parser to read.
        std::vector<std::string> rest;
    };
    // The refused cases are a missing value, a negative count, a number with trailing characters,
    // a size without its "x" and a decimal comma. Reading only the leading digits would wrongly
    // accept "3x" as 3.
    const Case cases[] = {
        {{"--scenario", "a.json", "--screenshot", "s.png", "--frames", "5", "--size", "300x400"}, true, {"--scenario", "a.json"}},
        {{"--frames", "2", "--hidden", "--fixed-delta", "0.5"}, true, {}},
        {{"--frames"}, false, {}},
        {{"--frames", "-1"}, false, {}},
        {{"--frames", "3x"}, false, {}},
        {{"--size", "300"}, false, {}},
        {{"--fixed-delta", "0,5"}, false, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rest;
        std::string error;
        auto options = WindowedRunner::parseArguments(c.args, rest, error);
        // The result is empty exactly when an argument is refused, and the reason is then in
        // error.
        ASSERT_EQ(options.has_value(), c.ok) << c.args.front() << ": " << error;
        if (c.ok)
            EXPECT_EQ(rest, c.rest);
        else
            EXPECT_FALSE(error.empty());
    }
    std::vector<std::string> rest;
    std::string error;
    auto options = WindowedRunner::parseArguments({"--screenshot", "s.png", "--frames", "5", "--size", "300x400", "--fixed-delta", "0.5"}, rest, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->screenshot, "s.png");
    EXPECT_EQ(options->frames, 5);
    EXPECT_EQ(options->width, 300);
    EXPECT_EQ(options->height, 400);
    EXPECT_FLOAT_EQ(options->fixedDelta, 0.5f);
}
