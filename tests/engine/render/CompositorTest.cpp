/*
 * Pins down the compositor's pixel arithmetic on tiny images whose results can be worked out by
 * hand, then sends blur, pattern and sticker requests through the asynchronous front end. The
 * first group calls CompositorPixels directly on PixelImage values, built and read by the small
 * helpers. The fixture group needs a live engine: a request names an owner and a key, returns
 * before its result is ready, and hands a texture to its callback during a later settle(). Images
 * hold four bytes per texel, row by row, with row 0 at the bottom.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/CompositorPixels.h"
#include "engine/render/CpuCompositor.h"
#include "engine/render/Texture.h"
#include "engine/services/Log.h"

using engine::CompositorPixels;
using engine::PixelImage;
using engine::StickerPlacement;

namespace {

PixelImage filled(int width, int height, std::array<std::uint8_t, 4> rgba)
{
    PixelImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        image.pixels.insert(image.pixels.end(), rgba.begin(), rgba.end());
    return image;
}

// Texel (x, y) starts at byte 4 * (y * width + x): in an image 4 wide, (3, 1) starts at byte 28.
// Neither this nor put() checks bounds, so the caller must stay inside the image.
std::array<std::uint8_t, 4> at(const PixelImage& image, int x, int y)
{
    const std::uint8_t* p = image.pixels.data() + 4 * (y * image.width + x);
    return {p[0], p[1], p[2], p[3]};
}

void put(PixelImage& image, int x, int y, std::array<std::uint8_t, 4> rgba)
{
    std::copy(rgba.begin(), rgba.end(), image.pixels.begin() + 4 * (y * image.width + x));
}

// A picture whose texel (x, y) reads (x, y, 0, 255).
PixelImage coordinates(int width, int height)
{
    // Both coordinates are cast to a byte, so they read back unchanged up to 255.
    PixelImage image = filled(width, height, {0, 0, 0, 255});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            put(image, x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
    return image;
}

} // namespace

TEST(CompositorPixelsTest, BlendRoundsToNearestOnEveryChannel)
{
    struct Case {
        int base, top, alpha, expected;
    };
    // The result is base + (top - base) * alpha / 255, rounded. Going from 100 to 101, alpha 127
    // gives 100.498 and stays at 100, while 128 gives 100.502 and becomes 101. The falling case
    // 200 to 0 at alpha 1 gives 199.2, so 199.
    const Case cases[] = {
        {10, 200, 0, 10},   {10, 200, 255, 200}, {0, 255, 128, 128}, {200, 0, 1, 199},
        {100, 101, 127, 100}, {100, 101, 128, 101}, {255, 0, 128, 127}, {0, 3, 85, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompositorPixels::blend(c.base, c.top, c.alpha), c.expected)
            << c.base << " " << c.top << " " << c.alpha;
}

TEST(CompositorPixelsTest, MaskRedDecidesAndPatternAlphaBlends)
{
    PixelImage base = filled(4, 1, {10, 20, 30, 255});
    PixelImage mask = filled(4, 1, {0, 0, 0, 255});
    put(mask, 0, 0, {127, 0, 0, 255});
    put(mask, 1, 0, {128, 0, 0, 255});
    put(mask, 2, 0, {255, 0, 0, 255});
    put(mask, 3, 0, {255, 0, 0, 255});
    PixelImage pattern = filled(4, 1, {200, 100, 0, 255});
    put(pattern, 2, 0, {200, 100, 0, 0});
    put(pattern, 3, 0, {200, 100, 0, 128});

    PixelImage out = CompositorPixels::combinePattern(base, mask, pattern, 0, 0);
    EXPECT_EQ(at(out, 0, 0), (std::array<std::uint8_t, 4>{10, 20, 30, 255}));   // red 127 keeps
    EXPECT_EQ(at(out, 1, 0), (std::array<std::uint8_t, 4>{200, 100, 0, 255}));  // 128 replaces at alpha 255
    EXPECT_EQ(at(out, 2, 0), (std::array<std::uint8_t, 4>{10, 20, 30, 255}));   // alpha 0 keeps
    // The pattern weighs 128/255, about 0.502: red is 10 + 190 * 0.502 = 105. Alpha is mixed by
    // the same rule, from 255 towards 128, which gives 255 - 127 * 0.502 = 191.
    EXPECT_EQ(at(out, 3, 0), (std::array<std::uint8_t, 4>{105, 60, 15, 191}));  // half way, alpha too
}

TEST(CompositorPixelsTest, PatternShiftPicksTexelsInIntegerSteps)
{
    // The 8x8 mask is stretched over the 32x32 base, so their sizes need not match. The pattern's
    // texels hold their own coordinates, so red and green of a result tell which column and row
    // were picked.
    const PixelImage base = filled(32, 32, {0, 0, 0, 255});
    const PixelImage mask = filled(8, 8, {255, 0, 0, 255});
    const PixelImage pattern = coordinates(32, 32);
    struct Case {
        int uStep, vStep, x, y, column, row;
    };
    // A step is 1/32 of the pattern, here one texel, and the sum wraps around: step 7 at x 31
    // gives 38 - 32 = column 6, and step 31 at y 1 gives 32 - 32 = row 0.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},    {1, 1, 0, 0, 1, 1},    {7, 31, 0, 0, 7, 31},
        {7, 31, 31, 1, 6, 0},  {0, 0, 31, 31, 31, 31},
    };
    for (const Case& c : cases) {
        PixelImage out = CompositorPixels::combinePattern(base, mask, pattern, c.uStep, c.vStep);
        auto pixel = at(out, c.x, c.y);
        EXPECT_EQ(pixel[0], c.column) << c.uStep << "," << c.vStep << " at " << c.x << "," << c.y;
        EXPECT_EQ(pixel[1], c.row) << c.uStep << "," << c.vStep << " at " << c.x << "," << c.y;
    }

    // Sizes that are not powers of two still pick whole texels, the same way
    // everywhere: base 3 wide over a pattern 2 wide, shifted by half.
    PixelImage odd = CompositorPixels::combinePattern(filled(3, 1, {0, 0, 0, 255}), filled(1, 1, {255, 0, 0, 255}),
                                                      coordinates(2, 1), 16, 0);
    // Sixteen steps are half the pattern. The column is x / 3 + 1/2, wrapped below 1, times 2 and
    // floored: 1.0, 1.67 and 0.33 give 1, 1 and 0. Sampling at pixel centres instead would put x 1
    // exactly on the wrap and pick column 0.
    EXPECT_EQ(at(odd, 0, 0)[0], 1);
    EXPECT_EQ(at(odd, 1, 0)[0], 1);
    EXPECT_EQ(at(odd, 2, 0)[0], 0);

    // A missing mask or pattern leaves the base.
    EXPECT_EQ(CompositorPixels::combinePattern(base, PixelImage{}, pattern, 0, 0).pixels, base.pixels);
}

TEST(CompositorPixelsTest, QuarterTurnsAndFlipsMoveCornersOntoCorners)
{
    PixelImage picture = filled(4, 4, {0, 0, 0, 255});
    put(picture, 0, 0, {1, 0, 0, 255});   // bottom-left
    put(picture, 3, 0, {2, 0, 0, 255});   // bottom-right
    put(picture, 3, 3, {3, 0, 0, 255});   // top-right
    put(picture, 0, 3, {4, 0, 0, 255});   // top-left
    struct Case {
        const char* what;
        PixelImage out;
        int bottomLeft, bottomRight, topRight, topLeft;
    };
    // A positive angle turns counter-clockwise with y pointing up: at 90 the bottom-left mark 1
    // moves to the bottom-right, and the top-left mark 4 comes down to the bottom-left. The four
    // distinct marks tell a turn from a flip.
    const Case cases[] = {
        {"90", CompositorPixels::rotate(picture, 90), 4, 1, 2, 3},
        {"-90", CompositorPixels::rotate(picture, -90), 2, 3, 4, 1},
        {"180", CompositorPixels::rotate(picture, 180), 3, 4, 1, 2},
        {"horizontal", CompositorPixels::flipHorizontally(picture), 2, 1, 4, 3},
        {"vertical", CompositorPixels::flipVertically(picture), 4, 3, 2, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(at(c.out, 0, 0)[0], c.bottomLeft) << c.what;
        EXPECT_EQ(at(c.out, 3, 0)[0], c.bottomRight) << c.what;
        EXPECT_EQ(at(c.out, 3, 3)[0], c.topRight) << c.what;
        EXPECT_EQ(at(c.out, 0, 3)[0], c.topLeft) << c.what;
    }
    // A quarter turn loses no texel: every alpha stays 255.
    for (std::size_t i = 3; i < picture.pixels.size(); i += 4)
        EXPECT_EQ(CompositorPixels::rotate(picture, 90).pixels[i], 255);

    // Any other angle turns corners out of the square: they come in transparent.
    PixelImage turned = CompositorPixels::rotate(filled(4, 4, {9, 9, 9, 255}), 45);
    // The corner's centre lies 2.12 texels from the middle, so its source point falls on an axis
    // beyond the half width of 2. Texel (1, 1) is 0.71 away and stays inside.
    EXPECT_EQ(at(turned, 0, 0), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(at(turned, 1, 1)[3], 255);
}

TEST(CompositorPixelsTest, ResizeIsBilinearAtTexelCentresClampedToTheEdge)
{
    PixelImage two = filled(2, 1, {0, 0, 0, 255});
    put(two, 1, 0, {200, 0, 0, 255});
    PixelImage four = CompositorPixels::resize(two, 4, 1);
    // Centres at -0.25, 0.25, 0.75, 1.25 source texels; the outer two clamp.
    EXPECT_EQ(at(four, 0, 0)[0], 0);
    // A quarter of the way from 0 to 200 is 50, and three quarters is 150.
    EXPECT_EQ(at(four, 1, 0)[0], 50);
    EXPECT_EQ(at(four, 2, 0)[0], 150);
    EXPECT_EQ(at(four, 3, 0)[0], 200);
    EXPECT_EQ(CompositorPixels::resize(filled(1, 1, {7, 8, 9, 10}), 3, 2).pixels, filled(3, 2, {7, 8, 9, 10}).pixels);
    // A zero target size yields an empty picture rather than an error.
    EXPECT_EQ(CompositorPixels::resize(two, 0, 5).width, 0);
}

TEST(CompositorPixelsTest, StampCutsAtEdgesSkipsClearTexelsAndDropsFractions)
{
    PixelImage sticker = filled(2, 2, {255, 255, 255, 255});
    // Red is 255 although the texel is clear, so stamping it by mistake would raise the count of
    // white texels below.
    put(sticker, 0, 0, {255, 0, 0, 0});  // clear: not stamped
    struct Case {
        const char* what;
        glm::vec2 corner;
        std::vector<std::pair<int, int>> stamped;
    };
    // The corner is where the sticker's bottom-left texel lands. At (-1, -1) just sticker texel
    // (1, 1) falls on the weapon, at (0, 0). At (3, 3) the one texel still inside is the clear
    // one, so nothing is stamped.
    const Case cases[] = {
        {"inside", {1, 1}, {{2, 1}, {1, 2}, {2, 2}}},
        {"fraction dropped", {1.5f, 1.9f}, {{2, 1}, {1, 2}, {2, 2}}},
        {"past the right and top", {3, 3}, {}},
        {"corner on the last texel", {2, 2}, {{3, 2}, {2, 3}, {3, 3}}},
        {"below and left", {-1, -1}, {{0, 0}}},
    };
    for (const Case& c : cases) {
        PixelImage weapon = filled(4, 4, {0, 0, 0, 255});
        StickerPlacement placement;
        placement.size = 2;
        placement.corner = c.corner;
        CompositorPixels::stamp(weapon, placement, sticker);
        int white = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                white += at(weapon, x, y)[0] == 255 ? 1 : 0;
        // The count catches extra texels, and the loop after it catches misplaced ones; together
        // they fix the exact set.
        EXPECT_EQ(white, static_cast<int>(c.stamped.size())) << c.what;
        for (auto [x, y] : c.stamped)
            EXPECT_EQ(at(weapon, x, y)[0], 255) << c.what << " " << x << "," << y;
    }
}

TEST(CompositorPixelsTest, StickerIsResizedThenMirroredThenTurned)
{
    PixelImage picture = filled(2, 2, {0, 0, 0, 255});
    put(picture, 0, 0, {50, 0, 0, 255});
    StickerPlacement placement;
    placement.size = 4;
    placement.flipHorizontal = true;
    placement.angle = 90;
    // The order matters: turning before mirroring would carry the mark to the bottom-right and
    // then back to the bottom-left, which the check of (0, 0) would catch. Resizing keeps the
    // corner at exactly 50, because its sample clamps to the marked texel.
    PixelImage sticker = CompositorPixels::prepareSticker(picture, placement);
    ASSERT_EQ(sticker.width, 4);
    // Bottom-left mark: mirrored to the bottom-right, turned up to the top-right.
    EXPECT_EQ(at(sticker, 3, 3)[0], 50);
    EXPECT_EQ(at(sticker, 0, 0)[0], 0);
}

TEST(CompositorPixelsTest, BlurSpreadsByTheNineWeightsAndZeroCopies)
{
    PixelImage line = filled(11, 1, {0, 0, 0, 255});
    put(line, 5, 0, {255, 255, 255, 255});
    PixelImage once = CompositorPixels::blurPass(line, 1.0f, true);
    // These are 255 times 0.05, 0.09, 0.12, 0.15 and 0.18, rounded, then mirrored. The reach is
    // four texels to each side, so x 0 and x 10 stay black.
    const int expected[] = {0, 13, 23, 31, 38, 46, 38, 31, 23, 13, 0};
    for (int x = 0; x < 11; ++x)
        EXPECT_EQ(at(once, x, 0)[0], expected[x]) << x;
    // The nine weights add up to 1, so a channel that is uniform, like alpha here, keeps its
    // value.
    EXPECT_EQ(at(once, 5, 0)[3], 255);
    // Vertical only: a one-row picture samples its own row (clamped).
    EXPECT_EQ(CompositorPixels::blurPass(line, 1.0f, false).pixels, line.pixels);
    EXPECT_EQ(CompositorPixels::blur(line, 0.0f).pixels, line.pixels);
    // Clamping at the edges keeps the weights complete there too, so a flat picture must come back
    // unchanged at any radius.
    PixelImage even = filled(5, 5, {40, 80, 120, 200});
    EXPECT_EQ(CompositorPixels::blur(even, 2.5f).pixels, even.pixels);
}

TEST(CompositorPixelsTest, OffsetsBecomeStepsOf32nds)
{
    EXPECT_EQ(engine::Compositor::offsetSteps(0.0f), 0);
    EXPECT_EQ(engine::Compositor::offsetSteps(1.0f / 32.0f), 1);
    EXPECT_EQ(engine::Compositor::offsetSteps(31.0f / 32.0f), 31);
    // A full turn of 32 steps wraps to 0, which keeps the result in 0..31 for these inputs.
    EXPECT_EQ(engine::Compositor::offsetSteps(1.0f), 0);
    EXPECT_EQ(engine::Compositor::offsetSteps(std::nanf("")), 0);
}

class CpuCompositorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and counter together give each test its own directory, even when several test
        // processes run at once.
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("caseroll-compositor-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        engine::Log::setEchoToStderr(false);
        engine::Engine::Config config;
        config.contentPath = dir_ / "content";
        config.dataPath = dir_ / "data";
        // The engine must exist before the owner is created, and the fixture keeps just a plain
        // pointer to that owner.
        engine_ = std::make_unique<engine::Engine>(config);
        owner_ = engine::GameObject::create("owner");
    }
    void TearDown() override
    {
        // The engine goes before the directories it was configured with, so they are not removed
        // under a running engine. After this owner_ must not be used.
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }
    // Lets the workers finish first, then runs one frame, so a test does not depend on how fast a
    // job was.
    void settle()
    {
        engine_->workers().waitIdle();
        engine_->step(0.02f);
    }

    static std::shared_ptr<engine::Texture> texture(const PixelImage& image)
    {
        auto t = std::make_shared<engine::Texture>(image.width, image.height);
        t->setPixels(image.pixels);
        return t;
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    engine::GameObject* owner_ = nullptr;
};

TEST_F(CpuCompositorTest, ResultComesInALaterFrameAndANewerCallSupersedes)
{
    engine::CpuCompositor compositor;
    std::vector<int> results;
    auto base = texture(filled(2, 2, {1, 2, 3, 255}));
    // All three requests share one owner and the key "paint", so each replaces the one before it.
    // The index is captured by value, to tell which callback ran.
    for (int i = 0; i < 3; ++i)
        compositor.blur(*owner_, "paint", base, 0.0f, [&results, i](std::shared_ptr<engine::Texture> t) {
            ASSERT_TRUE(t);
            EXPECT_EQ(t->getPixel(1, 1).r, 1);
            results.push_back(i);
        });
    EXPECT_TRUE(results.empty());
    settle();
    EXPECT_EQ(results, std::vector<int>{2});
    // A null base is refused at the call itself, not through the callback.
    EXPECT_THROW(compositor.blur(*owner_, "", nullptr, 1.0f, [](auto) {}), std::invalid_argument);
}

TEST_F(CpuCompositorTest, AResultForADestroyedOwnerIsDropped)
{
    engine::CpuCompositor compositor;
    bool called = false;
    compositor.combinePattern(*owner_, "", texture(filled(2, 2, {0, 0, 0, 255})), nullptr, nullptr, 0, 0,
                              [&called](auto) { called = true; });
    engine::Object::destroy(owner_);
    settle();
    // A second round would reveal a callback that arrives one frame late.
    settle();
    EXPECT_FALSE(called);
}

TEST_F(CpuCompositorTest, StickerSlotsUseTheirOwnPlacementsAndSkipMissingPictures)
{
    engine::CpuCompositor compositor;
    std::vector<StickerPlacement> placements(4);
    // Slot i covers the single texel (i, 0), so a column of the result shows which slot was
    // written.
    for (int i = 0; i < 4; ++i) {
        placements[i].size = 1;
        placements[i].corner = {static_cast<float>(i), 0.0f};
    }
    std::array<std::shared_ptr<engine::Texture>, 4> pictures{texture(filled(3, 3, {10, 0, 0, 255})), nullptr,
                                                             texture(filled(3, 3, {30, 0, 0, 255})), nullptr};
    std::shared_ptr<engine::Texture> result;
    compositor.stampStickers(*owner_, "", texture(filled(4, 1, {0, 0, 0, 255})), placements, pictures,
                             [&result](std::shared_ptr<engine::Texture> t) { result = std::move(t); });
    settle();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->getPixel(0, 0).r, 10);
    EXPECT_EQ(result->getPixel(1, 0).r, 0);
    // Slot 2 keeps its own place although slot 1 has no picture: closing the gap would put 30 in
    // column 1.
    EXPECT_EQ(result->getPixel(2, 0).r, 30);
    EXPECT_EQ(result->getPixel(3, 0).r, 0);
}
