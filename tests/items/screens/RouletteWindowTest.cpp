// Plays a case opening in the real window through the executable and reads
// the screenshot it writes while the strip still glides. The checks look at
// regions and colour families, not exact pixels, so font hinting and the
// random strip do not matter.

#include "engine/platform/PngFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using Pixel = std::array<std::uint8_t, 4>;

// The window's default portrait size; the canvas maps 1080 reference units to 540 pixels.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Screen rows (from the bottom) of the strip's view and of the cells in it.
constexpr int kStripViewBottom = 195;
constexpr int kStripViewTop = 325;
constexpr int kCellsBottom = 205;
constexpr int kCellsTop = 315;
constexpr int kMarkerX = 270;

int spread(const Pixel& p) { return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}); }

// The marker's amber (#F0A629), with room for blending at its edges.
bool isMarkerAmber(const Pixel& p) { return p[0] > 190 && p[1] > 110 && p[1] < 200 && p[2] < 110; }

// The scene's near-black backdrop (#0B0D13) or the dark strip panel (#15171F).
bool isDarkBackdrop(const Pixel& p) { return std::max({p[0], p[1], p[2]}) < 40; }

std::string describe(const Pixel& p)
{
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ")";
}

// One run of the game in the window: it plays `scenario` with the extra
// options and writes its last frame to <name>/shot.png.
struct WindowShot {
    int status = -1;
    fs::path file;
    std::optional<engine::platform::PngFile::Image> image;

    static WindowShot take(const std::string& name, const fs::path& scenario, const std::string& options)
    {
        const fs::path folder = fs::path(CASEROLL_WINDOW_TEST_DIR) / name;
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        WindowShot shot;
        shot.file = folder / "shot.png";
        const std::string command = std::string("\"") + CASEROLL_EXECUTABLE + "\" --window --data-dir \"" +
                                    (folder / "data").string() + "\" --scenario \"" + scenario.string() + "\" " +
                                    options + " --screenshot \"" + shot.file.string() + "\" > \"" +
                                    (folder / "run.log").string() + "\" 2>&1";
        shot.status = std::system(command.c_str());
        shot.image = engine::platform::PngFile::read(shot.file);
        return shot;
    }

    void expectTaken(int width, int height) const
    {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the game ran the scenario in the window; see " << (file.parent_path() / "run.log");
        ASSERT_TRUE(image.has_value()) << "a screenshot was written to " << file;
        ASSERT_EQ(image->width, width);
        ASSERT_EQ(image->height, height);
    }
};

class RouletteWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { shot_ = WindowShot::take("roulette-window", CASEROLL_WINDOW_SCENARIO, "--frames 100"); }
    static void TearDownTestSuite() { shot_ = {}; }
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(shot_.expectTaken(kWidth, kHeight)); }

    static Pixel at(int x, int y) { return shot_.image->at(x, y); }

    static inline WindowShot shot_;
};

TEST_F(RouletteWindowTest, MarkerRunsAcrossTheWholeStripView)
{
    for (int y : {kStripViewBottom + 4, (kStripViewBottom + kStripViewTop) / 2, kStripViewTop - 4})
        EXPECT_TRUE(isMarkerAmber(at(kMarkerX, y))) << "marker at row " << y << " is " << describe(at(kMarkerX, y));
    // The marker is a thin line: a cell's width beside it is not amber.
    for (int x : {kMarkerX - 30, kMarkerX + 30})
        EXPECT_FALSE(isMarkerAmber(at(x, (kCellsBottom + kCellsTop) / 2))) << "column " << x;
}

TEST_F(RouletteWindowTest, PrizeCellsFillTheStripMidGlide)
{
    // Mid-glide the view is full of prize cards: the rarity colours are
    // saturated, unlike the grey placeholders and the dark panel.
    int drawn = 0;
    int coloured = 0;
    int samples = 0;
    for (int y = kCellsBottom + 5; y < kCellsTop; y += 10)
        for (int x = 2; x < kWidth; x += 6) {
            if (std::abs(x - kMarkerX) < 4)
                continue;
            const Pixel p = at(x, y);
            ++samples;
            drawn += isDarkBackdrop(p) ? 0 : 1;
            coloured += spread(p) > 60 ? 1 : 0;
        }
    EXPECT_GT(drawn, samples / 2) << "most of the strip's band is covered by cells";
    EXPECT_GT(coloured, samples / 20) << "the cells show rarity-coloured prize cards";
}

TEST_F(RouletteWindowTest, CellsAreClippedToTheViewAndTheOpenButtonIsGone)
{
    for (int x = 10; x < kWidth; x += 40) {
        EXPECT_TRUE(isDarkBackdrop(at(x, kStripViewBottom - 8))) << "below the view at column " << x;
        EXPECT_TRUE(isDarkBackdrop(at(x, kStripViewTop + 8)) || std::abs(x - kMarkerX) < 20)
            << "above the view at column " << x;
    }
    // The open button (bright green) gives way to a dimmed copy of itself
    // while rolling: still a green button with its label, not an empty
    // dark rectangle.
    const Pixel button = at(kWidth / 2 - 80, 100);
    EXPECT_LT(std::max({button[0], button[1], button[2]}), 130) << "dimmed while rolling: " << describe(button);
    EXPECT_GT(button[1], button[0] + 15) << "the dimmed button keeps its colour: " << describe(button);
    int label = 0;
    for (int x = kWidth / 2 - 60; x < kWidth / 2 + 60; ++x)
        for (int y = 90; y < 110; ++y)
            label += spread(at(x, y)) < 30 && at(x, y)[0] > 120 ? 1 : 0;
    EXPECT_GT(label, 20) << "the grey OPEN label shows on the dimmed button";
}

} // namespace

// In a landscape window the canvas shrinks to keep the whole portrait
// design in view: the title bar, the strip with its marker and the open
// button all lie inside the 960 x 540 picture, centred.
class RouletteLandscapeWindowTest : public ::testing::Test {
protected:
    static constexpr int kLandscapeWidth = 960;
    static constexpr int kLandscapeHeight = 540;

    static void SetUpTestSuite()
    {
        shot_ = WindowShot::take("roulette-landscape",
                                 fs::path(CASEROLL_WINDOW_SCENARIO).parent_path() / "roulette_landscape.scenario",
                                 "--frames 40 --size 960x540");
    }
    static void TearDownTestSuite() { shot_ = {}; }
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(shot_.expectTaken(kLandscapeWidth, kLandscapeHeight)); }

    // How many pixels of the rectangle (x0..x1, y0..y1; rows from the bottom) pass `test`.
    template <typename Test>
    static int count(int x0, int x1, int y0, int y1, Test test)
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += test(shot_.image->at(x, y)) ? 1 : 0;
        return n;
    }

    static inline WindowShot shot_;
};

TEST_F(RouletteLandscapeWindowTest, TitleStripAndButtonAreInView)
{
    // The design (1080 x 1920 units) at 540 / 1920 pixels a unit is 304
    // pixels wide, centred: columns 328 to 632.
    const int centre = kLandscapeWidth / 2;
    const auto gold = [](const Pixel& p) { return p[0] > 120 && p[1] > 70 && p[2] < 70 && p[0] > p[2] + 80; };
    const auto white = [](const Pixel& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    const auto green = [](const Pixel& p) { return p[1] > p[0] + 40 && p[1] > p[2] + 40; };

    // The title bar along the top rows, with its white title text inside.
    EXPECT_GT(count(centre - 140, centre + 140, 490, 535, gold), 1000) << "the gold title bar is in view";
    EXPECT_GT(count(centre - 60, centre + 60, 500, 525, white), 30) << "the title text is in view";
    // The strip: its marker runs down the centre column.
    int markerRows = 0;
    for (int y = 0; y < kLandscapeHeight; ++y)
        markerRows += isMarkerAmber(shot_.image->at(centre, y)) ? 1 : 0;
    EXPECT_GT(markerRows, 50) << "the marker (and so the strip) is in view";
    // The open button near the bottom, whole.
    EXPECT_GT(count(centre - 60, centre + 60, 42, 70, green), 2000) << "the open button is in view";
    EXPECT_EQ(count(0, kLandscapeWidth, 0, 1, green), 0) << "nothing of the button is cut at the bottom edge";
    // Beside the design nothing of the scene is drawn but its backdrop.
    EXPECT_EQ(count(0, 300, 0, kLandscapeHeight, gold) + count(660, kLandscapeWidth, 0, kLandscapeHeight, green), 0);
}
