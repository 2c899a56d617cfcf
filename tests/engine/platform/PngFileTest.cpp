/*
 * Checks the PNG reader and writer against a stored picture and against a small image that is
 * written and read back. On both paths pixels are RGBA bytes with row 0 at the bottom, so nothing
 * has to be flipped in between.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "engine/platform/PngFile.h"
#include "engine/services/LogCapture.h"

using namespace engine;
using namespace engine::platform;

TEST(PngFile, ReadsTheFixtureBottomUp)
{
    auto image = PngFile::read(std::filesystem::path(CASEROLL_CONTENT_DIR) / "test/platform/resources/two_tone.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 8);
    // Row 0 is the bottom: cyan; the top is magenta.
    EXPECT_EQ(image->at(0, 0), (std::array<std::uint8_t, 4>{0, 255, 255, 255}));
    EXPECT_EQ(image->at(7, 7), (std::array<std::uint8_t, 4>{255, 0, 255, 255}));
}

TEST(PngFile, WritesWhatItReadsAndRefusesAWrongSize)
{
    auto file = std::filesystem::temp_directory_path() / ("caseroll_png_" + std::to_string(::getpid()) + ".png");
    std::vector<std::uint8_t> pixels(3 * 2 * 4, 0);
    pixels[0] = 255;                      // bottom-left red
    // Row 1, column 2 of a 3 px wide image: pixel 5 starts at byte 20, and its blue channel is
    // byte 22.
    pixels[(1 * 3 + 2) * 4 + 2] = 255;    // top-right blue
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    ASSERT_TRUE(PngFile::write(file, 3, 2, pixels));
    auto back = PngFile::read(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, pixels);
    std::filesystem::remove(file);

    LogCapture log;
    // 4 x 2 would need 32 bytes and the buffer has 24. The file was removed above, so its absence
    // afterwards shows that a refused write creates none.
    EXPECT_FALSE(PngFile::write(file, 4, 2, pixels));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}
