// The market tab inside the real menu, drawn in the window by the
// executable (540 x 960 pixels for the 1080 x 1920 design; rows counted from
// the bottom).

#include "support/WindowRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Image = WindowRun::Image;
using Pixel = WindowRun::Pixel;

// The lock's word (#E0A64B) over a locked cell.
bool isAmber(const Pixel& p) { return p[0] > 190 && p[1] > 130 && p[1] < 190 && p[2] < 110; }
// The buy buttons (#3D8B4E).
bool isButtonGreen(const Pixel& p) { return p[1] > 110 && p[1] < 160 && p[0] < 90 && p[2] < 110; }
bool isLight(const Pixel& p) { return std::max({p[0], p[1], p[2]}) > 150; }
bool isColoured(const Pixel& p) { return WindowRun::spread(p) > 60; }

class MarketWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        run_ = WindowRun::play(CASEROLL_EXECUTABLE, CASEROLL_WINDOW_TEST_DIR "/market-window",
                               CASEROLL_MARKET_WINDOW_SCENARIO);
        run_.readShots({"market_grid", "market_offers"});
    }
    static void TearDownTestSuite() { run_ = WindowRun(); }
    void SetUp() override { ASSERT_TRUE(run_.passed()) << run_.failure(); }

    static const Image& shot(const std::string& name) { return run_.shot(name); }

    static inline WindowRun run_;
};

} // namespace

TEST_F(MarketWindowTest, TheGridFadedInWithLocksOnTheNamelessCells)
{
    const Image& image = shot("market_grid");
    // The first two cells of the first row carry the lock's word; the two
    // after them do not.
    EXPECT_GT(WindowRun::count(image, 15, 585, 265, 610, isAmber), 150) << "the locks";
    EXPECT_LT(WindowRun::count(image, 275, 585, 525, 610, isAmber), 20) << "no lock on the others";
    // Three rows of coloured cards, the last still above the left menu.
    for (int bottom : {510, 310, 110})
        EXPECT_GT(WindowRun::count(image, 15, bottom, 525, bottom + 60, isColoured), 3000) << bottom;
}

TEST_F(MarketWindowTest, TheBuyPanelShowsTheHeaderAndTheOffers)
{
    const Image& image = shot("market_offers");
    // The skin's name beside its card, and the card's picture.
    EXPECT_GT(WindowRun::count(image, 190, 575, 400, 605, isLight), 200) << "the title";
    EXPECT_GT(WindowRun::count(image, 30, 450, 160, 600, isColoured), 3000) << "the card";
    // Two rows of offer cards, each with two green buy buttons.
    for (int bottom : {300, 170})
        EXPECT_GT(WindowRun::count(image, 150, bottom, 520, bottom + 25, isButtonGreen), 2000) << bottom;
}
