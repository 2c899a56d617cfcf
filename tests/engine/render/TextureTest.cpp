/*
 * Checks Texture's PNG loading and saving, its cache by resource path, and its pixel access.
 * Pixels are stored from the bottom row up while PNG files run from the top down, so rows are
 * turned over on load and again on save. Test pictures are written with libpng directly, so that
 * loading is not checked against Texture's own writer.
 */
#include "engine/render/Texture.h"

#include <cstring>
#include <fstream>

#include <gtest/gtest.h>
#include <png.h>

#include "support/TestContent.h"
#include "engine/services/LogCapture.h"

using engine::Color32;
using engine::LogCapture;
using engine::LogLevel;
using engine::Texture;

namespace {

constexpr Color32 kRed{255, 0, 0, 255};
// The half-transparent alpha lets the comparison notice a loader that drops or alters that
// channel.
constexpr Color32 kBlue{0, 0, 255, 128};

// A 2x2 PNG written straight through libpng, top row red, bottom row blue.
void writeTopRedBottomBlue(const std::filesystem::path& file)
{
    const std::uint8_t rows[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 128, 0, 0, 255, 128};
    png_image image;
    // libpng's simplified API expects a zeroed png_image with its version set before any other
    // use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 2;
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 lets libpng work it out from width and format, with the first row in
    // memory as the top one.
    ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, rows, 0, nullptr));
}

} // namespace

TEST(TextureTest, PngRowsLoadBottomUpAndSurviveARoundTrip)
{
    TestContent content;
    const auto file = content.resources() / "flag.png";
    writeTopRedBottomBlue(file);

    auto loaded = Texture::loadPng(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getPixel(0, 1), kRed);
    EXPECT_EQ(loaded->getPixel(1, 0), kBlue);
    EXPECT_EQ(loaded->pixels()[0], 0);   // first stored byte is the bottom row's red channel
    EXPECT_EQ(loaded->pixels()[2], 255);

    // Changing a pixel before saving shows that the file is made from the current pixels and not
    // copied from the source.
    loaded->setPixel(1, 1, {1, 2, 3, 4});
    const auto copy = content.dataPath() / "copy.png";
    ASSERT_TRUE(loaded->savePng(copy));
    auto reread = Texture::loadPng(copy);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->pixels(), loaded->pixels());
}

TEST(TextureTest, LoadByResourcePathIsSharedAndMissingOrBrokenFilesAreLogged)
{
    TestContent content;
    writeTopRedBottomBlue(content.resources() / "flag.png");
    content.writeResource("broken.png", "not a png at all");
    Texture::clearCache();

    EXPECT_EQ(Texture::load("flag"), Texture::load("flag"));
    LogCapture log;
    EXPECT_EQ(Texture::load("missing"), nullptr);
    EXPECT_EQ(Texture::load("broken"), nullptr);
    EXPECT_EQ(Texture::load("../flag"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 3u);
    Texture::clearCache();
}

TEST(TextureTest, PixelWritesAreClampedAndVersionedForTheBackend)
{
    Texture texture(3, 2);
    const auto start = texture.version();
    // On a 3x2 texture (-5, 9) is pulled to the nearest pixel, (0, 1).
    texture.setPixel(-5, 9, kRed);
    EXPECT_EQ(texture.getPixel(0, 1), kRed);
    // Writing a pixel leaves the version alone; apply raises it, so several writes can be
    // announced as one change.
    EXPECT_EQ(texture.version(), start);
    texture.apply();
    EXPECT_GT(texture.version(), start);

    EXPECT_FALSE(texture.setPixels(std::vector<std::uint8_t>(5)));
    EXPECT_TRUE(texture.setPixels(std::vector<std::uint8_t>(3 * 2 * 4, 7)));
    EXPECT_EQ(texture.getPixel(2, 1), (Color32{7, 7, 7, 7}));

    Texture empty(0, 0);
    // There is no pixel to clamp to here, so the write is ignored and reads give transparent
    // black.
    empty.setPixel(0, 0, kRed);
    EXPECT_EQ(empty.getPixel(0, 0), (Color32{0, 0, 0, 0}));
    LogCapture log;
    EXPECT_FALSE(empty.savePng(std::filesystem::temp_directory_path() / "caseroll-empty.png"));
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}
