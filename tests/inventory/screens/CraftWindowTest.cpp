// Draws the item picker and the sticker panel in the real window through the
// executable and reads the screenshots: the picker with ten of its eleven
// cards marked, and the sticker panel in apply mode with the sticker chosen
// for slot 3. The checks count colour families in regions, not exact pixels.

#include "support/WindowRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Image = WindowRun::Image;
using Pixel = WindowRun::Pixel;

constexpr int kHeight = 960;

// The picked mark's yellow (#F2C14E).
bool isMarkYellow(const Pixel& p) { return p[0] > 220 && p[1] > 160 && p[1] < 215 && p[2] < 110; }
// The green of the "plus" sprite and of the sticker's placeholder picture.
bool isGreen(const Pixel& p) { return p[1] > 150 && p[0] < 150 && p[2] < 150; }

// Pixels that pass `test` in the square of `half` pixels around (x, y),
// counted from the bottom-left.
int around(const Image& image, int x, int y, int half, const std::function<bool(const Pixel&)>& test)
{
    return WindowRun::count(image, x - half, y - half, x + half, y + half, test);
}

class CraftWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        run_ = WindowRun::play(CASEROLL_EXECUTABLE, CASEROLL_WINDOW_TEST_DIR "/craft-window", CASEROLL_WINDOW_SCENARIO);
        run_.readShots({"craft_picker", "sticker_panel"});
    }
    static void TearDownTestSuite() { run_ = WindowRun(); }
    void SetUp() override { ASSERT_TRUE(run_.passed()) << run_.failure(); }

    static const Image& shot(const std::string& name) { return run_.shot(name); }

    static inline WindowRun run_;
};

} // namespace

TEST_F(CraftWindowTest, ThePickerAtTenOfTenMarksTheTenPickedCards)
{
    const Image& image = shot("craft_picker");
    // The marks of the rows of four, 177.5 pixels apart, in the columns of
    // the four slots.
    for (int card = 0; card < 11; ++card) {
        const int x = 75 + 130 * (card % 4);
        const int y = kHeight - (236 + 178 * (card / 4));
        const int yellow = around(image, x, y, 15, isMarkYellow);
        if (card < 10)
            EXPECT_GT(yellow, 300) << "card " << card << " is marked";
        else
            EXPECT_LT(yellow, 50) << "the eleventh card is not marked";
    }
}

TEST_F(CraftWindowTest, TheStickerPanelShowsTheChosenSlotAndThePlusSigns)
{
    const Image& image = shot("sticker_panel");
    // The four slots along the panel's lower part; a sticker is drawn at
    // twice the size of the "plus" of a free slot.
    const int y = 200;
    const int columns[] = {127, 222, 317, 412};
    const bool holdsSticker[] = {true, false, true, false};
    for (int slot = 0; slot < 4; ++slot) {
        const int green = around(image, columns[slot], y, 40, isGreen);
        if (holdsSticker[slot])
            EXPECT_GT(green, 1800) << "slot " << slot + 1 << " shows a sticker";
        else
            EXPECT_LT(green, 1500) << "slot " << slot + 1 << " shows the plus";
        EXPECT_GT(green, 400) << "slot " << slot + 1 << " shows something";
    }
}
