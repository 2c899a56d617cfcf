// The shop and the sell panel inside the real menu, drawn in the window by
// the executable. The window is 540 x 960 pixels for the 1080 x 1920 design:
// a design point (x, y) from the centre is the pixel (270 + x / 2, 480 + y / 2)
// counted from the bottom-left.

#include "support/WindowRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Image = WindowRun::Image;
using Pixel = WindowRun::Pixel;

constexpr int kWidth = WindowRun::kWidth;

bool isLight(const Pixel& p) { return std::max({p[0], p[1], p[2]}) > 150; }
bool isNearWhite(const Pixel& p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; }
// The underline of the selected inventory tab (#F2C14E).
bool isAmber(const Pixel& p) { return p[0] > 200 && p[1] > 150 && p[1] < 220 && p[2] < 120; }
// The short-balance warning (#E05A4F).
bool isWarningRed(const Pixel& p) { return p[0] > 170 && p[1] < 120 && p[2] < 120; }
bool isColoured(const Pixel& p) { return WindowRun::spread(p) > 60; }

class ShopWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        run_ = WindowRun::play(CASEROLL_EXECUTABLE, CASEROLL_WINDOW_TEST_DIR "/shop-window", CASEROLL_WINDOW_SCENARIO);
        run_.readShots({"shop_tiles", "shop_buy", "sell_panel"});
    }
    static void TearDownTestSuite() { run_ = WindowRun(); }
    void SetUp() override { ASSERT_TRUE(run_.passed()) << run_.failure(); }

    static const Image& shot(const std::string& name) { return run_.shot(name); }

    // An item card's picture over the rectangle: coloured art, not the plain
    // white box an unwired card leaves.
    static void expectPicture(const Image& image, int left, int bottom, int right, int top)
    {
        const int area = (right - left) * (top - bottom);
        EXPECT_GT(WindowRun::count(image, left, bottom, right, top, isColoured), area / 4) << "coloured art";
        EXPECT_LT(WindowRun::count(image, left, bottom, right, top, isNearWhite), area / 10) << "no white box";
    }

    static inline WindowRun run_;
};

} // namespace

TEST_F(ShopWindowTest, TheShopSitsBelowTheInventoryTabsAndAboveTheLeftMenu)
{
    const Image& image = shot("shop_tiles");
    // The inventory's tab row stays in view, the Shop tab underlined.
    EXPECT_GT(WindowRun::count(image, 200, 755, 340, 765, isAmber), 500) << "the Shop tab's underline";
    // The shop's own tab labels, then the first and the sixth row of tiles,
    // the last one still above the left menu.
    EXPECT_GT(WindowRun::count(image, 0, 695, kWidth, 720, isLight), 300) << "the shop's tab row";
    EXPECT_GT(WindowRun::count(image, 0, 600, kWidth, 660, isLight), 500) << "the first row of tiles";
    EXPECT_GT(WindowRun::count(image, 0, 100, kWidth, 160, isLight), 500) << "the sixth row of tiles";
    EXPECT_GT(WindowRun::count(image, 0, 20, kWidth, 55, isLight), 300) << "the left menu's labels";
}

TEST_F(ShopWindowTest, TheBuyPanelShowsTheCaseCardAndTheWarning)
{
    const Image& image = shot("shop_buy");
    expectPicture(image, 205, 565, 335, 655);
    EXPECT_GT(WindowRun::count(image, 150, 375, 390, 395, isWarningRed), 150) << "\"Not enough money\"";
}

TEST_F(ShopWindowTest, TheSellPanelShowsTheWeaponCardAndBothPrices)
{
    const Image& image = shot("sell_panel");
    expectPicture(image, 205, 570, 335, 665);
    // "0.62 -> 0.50" under the card.
    EXPECT_GT(WindowRun::count(image, 130, 465, 410, 485, isLight), 150) << "the prices";
}
