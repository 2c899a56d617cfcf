// The leaderboard and promo-code layouts drawn in the real window through
// the executable, on a seeded local database. The checks look at regions
// and colour families, not exact pixels.

#include "engine/platform/PngFile.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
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

    static Shot take(const std::string& name, const std::string& scenario, const std::string& seed)
    {
        Shot shot;
        shot.folder = fs::path(CASEROLL_WINDOW_TEST_DIR) / name;
        fs::remove_all(shot.folder);
        fs::create_directories(shot.folder / "data");
        if (!seed.empty())
            fs::copy_file(seed, shot.folder / "data" / "online-local.json");
        const std::string command = std::string("\"") + CASEROLL_EXECUTABLE + "\" --window --data-dir \"" +
                                    (shot.folder / "data").string() + "\" --scenario \"" + scenario +
                                    "\" --screenshot \"" + (shot.folder / "shot.png").string() + "\" > \"" +
                                    (shot.folder / "run.log").string() + "\" 2>&1";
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

    // Pixels in the band of rows [bottom, top) (rows from the bottom) that
    // are light: text, buttons, pictures over the dark backdrop.
    int lightPixels(int bottom, int top) const
    {
        int count = 0;
        for (int y = bottom; y < top; ++y) {
            for (int x = 0; x < image->width; ++x) {
                const auto* p = &image->pixels[(static_cast<size_t>(y) * image->width + x) * 4];
                if (std::max({p[0], p[1], p[2]}) > 120)
                    ++count;
            }
        }
        return count;
    }
};

TEST(OnlineWindowTest, TheBoardShowsItsRowsUnderTheTypeButtons)
{
    Shot shot = Shot::take("leaderboard", CASEROLL_SCENARIO_DIR "/leaderboard_window.scenario",
                           CASEROLL_SCENARIO_DIR "/leaderboard.seed.json");
    shot.expectTaken();
    // The type buttons near the top, the first rows of the list below them,
    // and an empty lower part of the list (only four entries).
    EXPECT_GT(shot.lightPixels(860, 930), 2000) << "type buttons";
    EXPECT_GT(shot.lightPixels(560, 660), 500) << "the first rows";
    EXPECT_LT(shot.lightPixels(100, 300), 200) << "no rows beyond the fourth";
}

TEST(OnlineWindowTest, ThePromoCodeLayoutShowsItsInputAndButtons)
{
    Shot shot = Shot::take("promocodes", CASEROLL_SCENARIO_DIR "/promocodes_window.scenario", "");
    shot.expectTaken();
    EXPECT_GT(shot.lightPixels(690, 750), 300) << "the typed code";
    EXPECT_GT(shot.lightPixels(550, 610), 3000) << "the activate button";
    EXPECT_GT(shot.lightPixels(470, 530), 3000) << "the search button";
}

} // namespace
