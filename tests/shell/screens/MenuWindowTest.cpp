// The main menu drawn in the window by the executable, from the loader on.
// The window is 540 x 960 pixels for the 1080 x 1920 design: a design point
// (x, y) from the centre is the pixel (270 + x / 2, 480 + y / 2) counted
// from the bottom-left.

#include "support/WindowRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Image = WindowRun::Image;
using Pixel = WindowRun::Pixel;

bool isLight(const Pixel& p) { return std::max({p[0], p[1], p[2]}) > 150; }
bool isColoured(const Pixel& p) { return WindowRun::spread(p) > 60; }

struct Area {
    int left, bottom, right, top;
    int size() const { return (right - left) * (top - bottom); }
};
// The banner's picture while the banner is in view, over the top bar's left end.
constexpr Area kBannerPicture{30, 845, 120, 905};
// The lower half of the top bar's gold balance, which the banner covers
// while it is in view.
constexpr Area kGoldText{160, 910, 280, 923};

class MenuWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        run_ = WindowRun::play(CASEROLL_EXECUTABLE, CASEROLL_WINDOW_TEST_DIR "/menu-window", CASEROLL_WINDOW_SCENARIO);
        run_.readShots({"menu_start", "banner_shown", "banner_gone"});
    }
    static void TearDownTestSuite() { run_ = WindowRun(); }
    void SetUp() override { ASSERT_TRUE(run_.passed()) << run_.failure(); }

    static const Image& shot(const std::string& name) { return run_.shot(name); }
    static int light(const Image& image, const Area& area)
    {
        return WindowRun::count(image, area.left, area.bottom, area.right, area.top, isLight);
    }
    static int coloured(const Image& image, const Area& area)
    {
        return WindowRun::count(image, area.left, area.bottom, area.right, area.top, isColoured);
    }

    static inline WindowRun run_;
};

} // namespace

TEST_F(MenuWindowTest, TheTopBarIsInViewAndTheBannerIsNot)
{
    const Image& image = shot("menu_start");
    // No empty banner card over the bar: the gold reads 200.00 in full light,
    // and the unseen badge counts the gifts ("3" on red).
    EXPECT_GT(light(image, kGoldText), 60) << "the gold balance";
    EXPECT_GT(light(image, {70, 912, 92, 935}), 15) << "the badge's count";
}

TEST_F(MenuWindowTest, ABoughtCaseSlidesTheBannerInAndOutAgain)
{
    const Image& shown = shot("banner_shown");
    EXPECT_GT(coloured(shown, kBannerPicture), kBannerPicture.size() / 4) << "the case's picture";
    EXPECT_LT(light(shown, kGoldText), 10) << "the banner lies over the top bar";
    EXPECT_GT(light(shot("banner_gone"), kGoldText), 60) << "the banner has left";
}
