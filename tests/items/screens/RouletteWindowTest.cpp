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

class RouletteWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const fs::path folder = fs::path(CASEROLL_WINDOW_TEST_DIR) / "roulette-window";
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        screenshot_ = folder / "mid-glide.png";
        const std::string command = std::string("\"") + CASEROLL_EXECUTABLE + "\" --window --data-dir \"" +
                                    (folder / "data").string() + "\" --scenario \"" + CASEROLL_WINDOW_SCENARIO +
                                    "\" --frames 100 --screenshot \"" + screenshot_.string() + "\" > \"" +
                                    (folder / "run.log").string() + "\" 2>&1";
        status_ = std::system(command.c_str());
        image_ = engine::platform::PngFile::read(screenshot_);
    }

    static void TearDownTestSuite() { image_.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(WIFEXITED(status_) && WEXITSTATUS(status_) == 0)
            << "the game ran the scenario in the window; see " << (screenshot_.parent_path() / "run.log");
        ASSERT_TRUE(image_.has_value()) << "a screenshot was written to " << screenshot_;
        ASSERT_EQ(image_->width, kWidth);
        ASSERT_EQ(image_->height, kHeight);
    }

    static Pixel at(int x, int y) { return image_->at(x, y); }

    static inline fs::path screenshot_;
    static inline int status_ = -1;
    static inline std::optional<engine::platform::PngFile::Image> image_;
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
    // The open button (green) sat at the bottom before the click.
    const Pixel button = at(kWidth / 2 - 80, 100);
    EXPECT_FALSE(button[1] > button[0] + 40) << "the open button is hidden while rolling: " << describe(button);
}

} // namespace
