// The upgrades layout, the match results and a revealed price round drawn in
// the real window through the executable. The checks look at bands of rows
// and colour families, not exact pixels.

#include "engine/platform/PngFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Shot {
    int status = -1;
    fs::path folder;
    std::optional<engine::platform::PngFile::Image> image;

    static Shot take(const std::string& name)
    {
        Shot shot;
        shot.folder = fs::path(CASEROLL_WINDOW_TEST_DIR) / name;
        fs::remove_all(shot.folder);
        fs::create_directories(shot.folder / "data");
        // The scenario with a screenshot step of its last frame added.
        const fs::path scenario = shot.folder / (name + ".scenario");
        fs::copy_file(fs::path(CASEROLL_SCENARIO_DIR) / (name + ".scenario"), scenario);
        std::ofstream(scenario, std::ios::app) << "screenshot \"" << (shot.folder / "shot.png").string() << "\"\n";
        const std::string command = std::string("\"") + CASEROLL_EXECUTABLE + "\" --window --data-dir \"" +
                                    (shot.folder / "data").string() + "\" --scenario \"" + scenario.string() +
                                    "\" > \"" + (shot.folder / "run.log").string() + "\" 2>&1";
        shot.status = std::system(command.c_str());
        shot.image = engine::platform::PngFile::read(shot.folder / "shot.png");
        return shot;
    }

    void expectTaken() const
    {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see " << (folder / "run.log");
        ASSERT_TRUE(image.has_value());
        ASSERT_EQ(image->width, kWidth);
        ASSERT_EQ(image->height, kHeight);
    }

    // Pixels in the band of rows [bottom, top) (rows from the bottom) for
    // which `match` holds on red, green and blue.
    int count(int bottom, int top, const std::function<bool(int, int, int)>& match) const
    {
        int found = 0;
        for (int y = bottom; y < top; ++y)
            for (int x = 0; x < image->width; ++x) {
                const auto* p = &image->pixels[(static_cast<size_t>(y) * image->width + x) * 4];
                if (match(p[0], p[1], p[2]))
                    ++found;
            }
        return found;
    }
    int light(int bottom, int top) const
    {
        return count(bottom, top, [](int r, int g, int b) { return std::max({r, g, b}) > 120; });
    }
};

TEST(ProgressionWindowTest, TheUpgradesLayoutShowsTheTapButtonAndFiveCards)
{
    Shot shot = Shot::take("upgrades_window");
    shot.expectTaken();
    // The light blue coin of the tap button in the middle of the clicker.
    EXPECT_GT(shot.count(620, 780, [](int r, int g, int b) { return b > 200 && g > 180 && r > 150 && r < 220; }), 5000)
        << "tap button";
    // Each card's title and price text in the lower half.
    for (int card = 0; card < 5; ++card) {
        const int top = 440 - 74 * card;
        EXPECT_GT(shot.light(top - 60, top), 300) << "card " << card;
    }
}

TEST(ProgressionWindowTest, TheMatchResultsShowTwoTeamsAndTheReward)
{
    Shot shot = Shot::take("match_window");
    shot.expectTaken();
    EXPECT_GT(shot.light(660, 860), 3000) << "rows of side s";
    EXPECT_GT(shot.light(425, 625), 3000) << "rows of side t";
    // The winner's header keeps its blue or orange picture.
    const int blue = shot.count(600, 900, [](int r, int g, int b) { return b > 150 && b > r + 60; });
    const int orange = shot.count(600, 900, [](int r, int g, int b) { return r > 150 && r > b + 60; });
    EXPECT_GT(blue + orange, 10000) << "a coloured winner header";
    EXPECT_GT(shot.light(180, 380), 1500) << "reward";
}

TEST(ProgressionWindowTest, ARevealedRoundColoursTheMostExpensiveAndThePickedOrCheapestCard)
{
    Shot shot = Shot::take("price_window");
    shot.expectTaken();
    auto green = [](int r, int g, int b) { return g > 60 && r < 30 && b < 30; };
    auto blueOrRed = [](int r, int g, int b) { return (b > 60 && r < 30 && g < 30) || (r > 60 && g < 30 && b < 30); };
    EXPECT_GT(shot.count(100, 900, green), 5000) << "the most expensive card";
    EXPECT_GT(shot.count(100, 900, blueOrRed), 5000) << "the cheapest card, or a wrong pick";
    EXPECT_GT(shot.light(800, 900), 1500) << "the prices and texts";
}

} // namespace
