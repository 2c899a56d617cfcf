// Opens the settings of the real menu in the window through the executable
// and reads the screenshot of its last frame: the chosen halves of the toggles and the chosen
// language button carry the bright gradient, the others are dimmed. The
// checks look at the inner edges of the buttons, away from their labels.

#include "engine/platform/PngFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using Pixel = std::array<std::uint8_t, 4>;

// The window's default portrait size; the canvas maps 1080 reference units to 540 pixels.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// A button's box in screen pixels, rows from the bottom.
struct Box {
    const char* name;
    int left, right, bottom, top;
};

// The layout of content/prefabs/menu/settings.json at half scale, raised by
// the 150 units the main menu places it above its layout's centre.
constexpr Box kSoundOn{"sound On", 310, 399, 773, 817};
constexpr Box kMusicOn{"music On", 310, 399, 716, 760};
constexpr Box kMusicOff{"music Off", 410, 499, 716, 760};
constexpr Box kEnglish{"English", 27, 181, 436, 480};
constexpr Box kRussian{"Russian", 192, 346, 436, 480};
constexpr Box kUkrainian{"Ukrainian", 357, 511, 436, 480};

// The gradient "reviewButGraddient" (#728FBB to #3A4F73): clearly blue and bright.
bool isChosen(const Pixel& p) { return p[2] > 90 && p[2] > p[0] + 30; }
// Black at 75/255 over the dark panel.
bool isDimmed(const Pixel& p) { return std::max({p[0], p[1], p[2]}) < 45; }

class SettingsWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const fs::path folder = fs::path(CASEROLL_WINDOW_TEST_DIR) / "settings-window";
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        shot_ = folder / "shot.png";
        // The scenario's own last step writes the frame it ends on.
        const fs::path scenario = folder / "settings_window.scenario";
        fs::copy_file(CASEROLL_WINDOW_SCENARIO, scenario);
        std::ofstream(scenario, std::ios::app) << "screenshot \"" << shot_.string() << "\"\n";
        const std::string command = std::string("\"") + CASEROLL_EXECUTABLE + "\" --window --data-dir \"" +
                                    (folder / "data").string() + "\" --scenario \"" + scenario.string() + "\" > \"" +
                                    (folder / "run.log").string() + "\" 2>&1";
        status_ = std::system(command.c_str());
        image_ = engine::platform::PngFile::read(shot_);
    }
    static void TearDownTestSuite() { image_.reset(); }
    void SetUp() override
    {
        ASSERT_TRUE(WIFEXITED(status_) && WEXITSTATUS(status_) == 0)
            << "the game ran the scenario in the window; see " << shot_.parent_path() / "run.log";
        ASSERT_TRUE(image_.has_value()) << "a screenshot was written to " << shot_;
        ASSERT_EQ(image_->width, kWidth);
        ASSERT_EQ(image_->height, kHeight);
    }

    // The share of the pixels in the two strips along the box's left and
    // right inner edges that pass `test`.
    template <typename Test>
    static double share(const Box& box, Test test)
    {
        int passed = 0;
        int total = 0;
        for (int y = box.bottom + 6; y < box.top - 6; ++y)
            for (int x : {box.left + 6, box.left + 9, box.right - 9, box.right - 6}) {
                passed += test(image_->at(x, y)) ? 1 : 0;
                ++total;
            }
        return static_cast<double>(passed) / total;
    }

    static inline fs::path shot_;
    static inline int status_ = -1;
    static inline std::optional<engine::platform::PngFile::Image> image_;
};

TEST_F(SettingsWindowTest, TheChosenHalvesShine)
{
    for (const Box& box : {kSoundOn, kMusicOff, kUkrainian})
        EXPECT_GT(share(box, isChosen), 0.9) << box.name << " is chosen";
}

TEST_F(SettingsWindowTest, TheOtherHalvesAreDimmedNotMissing)
{
    for (const Box& box : {kMusicOn, kEnglish, kRussian}) {
        EXPECT_GT(share(box, isDimmed), 0.9) << box.name << " is dimmed";
        // A half without its picture that drew nothing would show the panel
        // itself; the dimmed look is darker than the panel beside it.
        const int middle = (box.bottom + box.top) / 2;
        const Pixel inside = image_->at(box.left + 6, middle);
        const Pixel panel = image_->at(box.left - 4, middle);
        EXPECT_LT(inside[2] + 6, panel[2]) << box.name << " is darker than the panel";
    }
}

} // namespace
