// Plays the inspection in the real window through the executable: "akr"
// "genesis" with pattern 33 and four stickers, the same after a drag, and
// the inspection laid over a stand-in menu. The checks count colour
// families in regions, not exact pixels, so lighting and filtering do not
// matter.

#include "engine/platform/PngFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <optional>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using Pixel = std::array<std::uint8_t, 4>;
using Image = engine::platform::PngFile::Image;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// The model's receiver in screen pixels from the bottom-left, as the
// placement puts it at this size.
constexpr int kModelLeft = 90;
constexpr int kModelRight = 450;
constexpr int kModelBottom = 410;
constexpr int kModelTop = 490;

// The placeholder mask's bands show the pattern's pink and teal rings.
bool isPatternPink(const Pixel& p) { return p[0] > 150 && p[1] < 110 && p[2] > 50 && p[2] < 160; }
bool isPatternTeal(const Pixel& p) { return p[0] < 100 && p[1] > 110 && p[2] > 140; }
// The skin's own ground between the bands (a green gradient with its grid).
bool isSkinGreen(const Pixel& p) { return p[1] > 120 && p[0] < 150 && p[2] < 120; }
// The stickers' badges: "Moon Arc" yellow and "Star-Burst" orange.
bool isStickerYellow(const Pixel& p) { return p[0] > 170 && p[1] > 170 && p[2] < 110; }
bool isStickerOrange(const Pixel& p) { return p[0] > 180 && p[1] > 100 && p[1] < 170 && p[2] < 100; }
// The stand-in menu's full-screen yellow (#E0D000).
bool isMenuYellow(const Pixel& p) { return p[0] > 200 && p[1] > 180 && p[2] < 60; }
// The scene's dark background (#1B2230 and the quads behind the model).
bool isBackdrop(const Pixel& p) { return std::max({p[0], p[1], p[2]}) < 70; }

int count(const Image& image, int left, int bottom, int right, int top, const std::function<bool(const Pixel&)>& test)
{
    int found = 0;
    for (int y = bottom; y < top; ++y)
        for (int x = left; x < right; ++x)
            found += test(image.at(x, y)) ? 1 : 0;
    return found;
}

// The model's horizontal extent along a row: the columns that are not backdrop.
int modelWidth(const Image& image, int y)
{
    int first = -1, last = -1;
    for (int x = 0; x < kWidth; ++x)
        if (!isBackdrop(image.at(x, y))) {
            first = first < 0 ? x : first;
            last = x;
        }
    return first < 0 ? 0 : last - first + 1;
}

class InspectionWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = fs::path(CASEROLL_WINDOW_TEST_DIR) / "inspection-window";
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "data");
        // The scenario names its screenshots relative to the working folder.
        const std::string command = "cd \"" + folder_.string() + "\" && \"" + CASEROLL_EXECUTABLE +
                                    "\" --window --data-dir data --scenario \"" + CASEROLL_WINDOW_SCENARIO +
                                    "\" > run.log 2>&1";
        status_ = std::system(command.c_str());
        for (const char* name : {"inspection_start", "inspection_turned", "inspection_over_menu"})
            images_[name] = engine::platform::PngFile::read(folder_ / (std::string(name) + ".png"));
    }
    static void TearDownTestSuite() { images_.clear(); }

    void SetUp() override
    {
        ASSERT_TRUE(WIFEXITED(status_) && WEXITSTATUS(status_) == 0)
            << "the game ran the scenario in the window; see " << (folder_ / "run.log");
    }

    static const Image& shot(const std::string& name)
    {
        const auto& image = images_.at(name);
        if (!image || image->width != kWidth || image->height != kHeight)
            throw std::runtime_error("no screenshot " + name + " of the window's size");
        return *image;
    }

    static inline fs::path folder_;
    static inline int status_ = -1;
    static inline std::map<std::string, std::optional<Image>> images_;
};

} // namespace

TEST_F(InspectionWindowTest, TheModelShowsTheSkinThePatternBandsAndTheStickers)
{
    const Image& image = shot("inspection_start");
    const int area = (kModelRight - kModelLeft) * (kModelTop - kModelBottom);
    EXPECT_GT(count(image, kModelLeft, kModelBottom, kModelRight, kModelTop, isSkinGreen), area / 8) << "the skin";
    EXPECT_GT(count(image, kModelLeft, kModelBottom, kModelRight, kModelTop, isPatternPink), 150) << "pattern";
    EXPECT_GT(count(image, kModelLeft, kModelBottom, kModelRight, kModelTop, isPatternTeal), 150) << "pattern";
    // The badges sit in a row along the receiver, on the model.
    EXPECT_GT(count(image, kModelLeft, kModelBottom, kModelRight, kModelTop, isStickerYellow), 20) << "a sticker";
    EXPECT_GT(count(image, kModelLeft, kModelBottom, kModelRight, kModelTop, isStickerOrange), 8) << "a sticker";
}

TEST_F(InspectionWindowTest, ADragTurnsTheModel)
{
    const int before = modelWidth(shot("inspection_start"), (kModelBottom + kModelTop) / 2);
    const int after = modelWidth(shot("inspection_turned"), (kModelBottom + kModelTop) / 2);
    EXPECT_GT(before, 250);
    EXPECT_GT(after, 20);
    EXPECT_LT(after * 3, before * 2) << "the side view narrows as the weapon turns";
}

TEST_F(InspectionWindowTest, LaidOverAMenuTheInspectionCoversIt)
{
    const Image& image = shot("inspection_over_menu");
    EXPECT_EQ(count(image, 0, 0, kWidth, kHeight, isMenuYellow), 0) << "none of the menu shows through";
    EXPECT_GT(count(image, kModelLeft, kModelBottom, kModelRight, kModelTop, isPatternPink), 150) << "the model";
}
