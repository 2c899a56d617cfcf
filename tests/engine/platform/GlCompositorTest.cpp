/*
 * Compares the pattern, sticker and blur passes of the GL compositor with the CPU versions in
 * CompositorPixels, on repeatable noise pictures and within a small tolerance per channel. A
 * request returns at once and hands its texture to a callback during a later engine step, so the
 * tests capture the result by reference and step the engine until it is set. The fixture builds a
 * hidden window, then the engine, then the compositor, and takes them down in reverse. Further
 * tests cover superseded calls, owners that disappear and results used again as input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/GlCompositor.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/CompositorPixels.h"
#include "engine/render/Texture.h"
#include "engine/services/Log.h"

using namespace engine;
using namespace engine::platform;

namespace {

// A picture of varied texels from a fixed seed: colour noise with
// transparent and opaque spots.
PixelImage noise(int width, int height, unsigned seed)
{
    PixelImage image{width, height, std::vector<std::uint8_t>(4 * width * height)};
    unsigned state = seed;
    for (auto& byte : image.pixels) {
        // A linear congruential generator; the unsigned arithmetic wraps, which it relies on. The
        // byte comes from bits 16 to 23, as the low bits of such a generator repeat quickly. Seed
        // 1 gives state 1103527590 and a first byte of 198.
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    return image;
}

std::shared_ptr<Texture> texture(const PixelImage& image)
{
    auto t = std::make_shared<Texture>(image.width, image.height);
    t->setPixels(image.pixels);
    return t;
}

// The largest difference of any channel of any texel.
int largestDifference(const PixelImage& expected, const Texture& actual)
{
    // Two bytes differ by 255 at most, so 256 fails whatever tolerance the caller allows when the
    // sizes disagree.
    if (expected.width != actual.width() || expected.height != actual.height())
        return 256;
    int largest = 0;
    for (std::size_t i = 0; i < expected.pixels.size(); ++i)
        largest = std::max(largest, std::abs(int(expected.pixels[i]) - int(actual.pixels()[i])));
    return largest;
}

class GlCompositorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running side by side apart, and the counter keeps the
        // tests within one process apart.
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("caseroll-glcompositor-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        Log::setEchoToStderr(false);
        SdlWindow::Options options;
        options.width = 64;
        options.height = 64;
        options.hidden = true;
        options.vsync = false;
        window_ = std::make_unique<SdlWindow>(options);
        Engine::Config config;
        config.contentPath = dir_ / "content";
        config.dataPath = dir_ / "data";
        engine_ = std::make_unique<Engine>(config);
        compositor_ = std::make_unique<GlCompositor>(*engine_);
        owner_ = GameObject::create("owner");
    }
    void TearDown() override
    {
        // The compositor was built on the engine, so it goes first. The window goes after both,
        // because GL objects can be released only while their context exists, and the directory
        // last, once the engine that was given paths in it is gone.
        compositor_.reset();
        engine_.reset();
        window_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Steps frames until `result` is set, for up to ten seconds of real
    // time (the read-back starts once the drawing is done, which takes the
    // rasteriser real time, not frames).
    void waitFor(const std::shared_ptr<Texture>& result)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The reference lets the loop see the pointer that the callback sets during a step.
        // Running out of time is not reported here, so callers assert the result afterwards.
        while (!result && std::chrono::steady_clock::now() < deadline) {
            engine_->step(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::filesystem::path dir_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<GlCompositor> compositor_;
    // Set once the engine exists; the fixture never deletes it.
    GameObject* owner_ = nullptr;
};

} // namespace

TEST_F(GlCompositorTest, PatternPassMatchesTheCpuRules)
{
    struct Case {
        int baseWidth, baseHeight, maskWidth, maskHeight, patternWidth, patternHeight;
        const char* what;
    };
    // In the last case 64 / 8 makes each mask texel cover a block of 8 x 8 base texels. In the
    // second, 64 mask columns face 30 base columns, so at least 34 of them go without one.
    const Case cases[] = {
        {96, 80, 37, 23, 64, 50, "a mask smaller than the base in odd sizes"},
        {30, 20, 64, 45, 17, 90, "a mask larger than the base: some mask texels take no base texel"},
        {64, 64, 8, 8, 64, 64, "mask texels of whole blocks"},
    };
    unsigned seed = 1;
    // The seed moves on with each picture: 1, 2 and 3 for the first case, 4, 5 and 6 for the
    // second, so no two pictures share their noise.
    for (const Case& c : cases) {
        const PixelImage base = noise(c.baseWidth, c.baseHeight, seed++), mask = noise(c.maskWidth, c.maskHeight, seed++),
                         pattern = noise(c.patternWidth, c.patternHeight, seed++);
        std::shared_ptr<Texture> result;
        // The compositor takes these two values as fractions, the CPU version as whole
        // thirty-seconds: 7 and 31 below. Both fractions are exact in a float, so the conversion
        // adds no difference.
        compositor_->combinePattern(*owner_, "", texture(base), texture(mask), texture(pattern), 7.0f / 32.0f,
                                    31.0f / 32.0f, [&](std::shared_ptr<Texture> t) { result = std::move(t); });
        EXPECT_FALSE(result) << "never in the frame of the call";
        waitFor(result);
        ASSERT_TRUE(result) << c.what;
        EXPECT_LE(largestDifference(CompositorPixels::combinePattern(base, mask, pattern, 7, 31), *result), 1)
            << c.what;
    }
}

// A painting stamps the stickers on its pattern pass's result: the result
// is read from the copy the compositor kept, and read anew once changed.
TEST_F(GlCompositorTest, AResultFedBackGivesItsOwnPixelsAndItsChangedOnes)
{
    const PixelImage base = noise(64, 48, 20), mask = noise(16, 12, 21), pattern = noise(32, 32, 22);
    const PixelImage picture = noise(24, 24, 23);
    const std::vector<StickerPlacement> places{{20, {5, 7}, false, true, 90}};
    // Pictures pair with placements by index; with a single placement the other three slots stay
    // null.
    const std::array<std::shared_ptr<Texture>, 4> pictures{texture(picture), nullptr, nullptr, nullptr};
    PixelImage expected = CompositorPixels::combinePattern(base, mask, pattern, 3, 0);

    std::shared_ptr<Texture> patterned, stamped, restamped;
    compositor_->combinePattern(*owner_, "", texture(base), texture(mask), texture(pattern), 3.0f / 32.0f, 0.0f,
                                [&](std::shared_ptr<Texture> t) { patterned = std::move(t); });
    waitFor(patterned);
    ASSERT_TRUE(patterned);
    compositor_->stampStickers(*owner_, "", patterned, places, pictures,
                               [&](std::shared_ptr<Texture> t) { stamped = std::move(t); });
    waitFor(stamped);
    ASSERT_TRUE(stamped);
    // The CPU does both steps here, pattern and then sticker, so the tolerance has to take in the
    // rounding of both GPU passes.
    PixelImage once = expected;
    CompositorPixels::stamp(once, places[0], CompositorPixels::prepareSticker(picture, places[0]));
    EXPECT_LE(largestDifference(once, *stamped), 2) << "the kept copy of the pattern pass";

    // The texel lies well clear of the 20-wide sticker near (5, 7), so the stamp leaves it alone
    // and the exact colour can be expected back.
    patterned->setPixel(40, 30, Color32{1, 2, 3, 255});
    patterned->apply();
    compositor_->stampStickers(*owner_, "", patterned, places, pictures,
                               [&](std::shared_ptr<Texture> t) { restamped = std::move(t); });
    waitFor(restamped);
    ASSERT_TRUE(restamped);
    EXPECT_EQ(restamped->getPixel(40, 30), (Color32{1, 2, 3, 255})) << "a changed result is uploaded again";
}

TEST_F(GlCompositorTest, FourMirroredAndTurnedStickersMatchTheCpuRules)
{
    const PixelImage weapon = noise(128, 128, 4);
    std::array<std::shared_ptr<Texture>, 4> pictures;
    std::array<PixelImage, 4> sources;
    for (int i = 0; i < 4; ++i) {
        // The sides are 20, 27, 34 and 41, none equal to the size of its placement, so each
        // picture is also rescaled, some up and some down.
        sources[i] = noise(20 + 7 * i, 20 + 7 * i, 10 + i);
        pictures[i] = texture(sources[i]);
    }
    // The third sticker would reach 100 + 36 = 136 on a 128-wide picture, the fourth starts left
    // of the edge at -5, and the first sits at a fractional position.
    const std::vector<StickerPlacement> places{
        {40, {10.5f, 12.9f}, true, false, 0},
        {30, {60, 70}, false, true, 90},
        {36, {100, 100}, true, true, -90},   // cut at the right and top edges
        {24, {-5, 40}, false, false, 45},
    };
    std::shared_ptr<Texture> result;
    compositor_->stampStickers(*owner_, "", texture(weapon), places, pictures,
                               [&](std::shared_ptr<Texture> t) { result = std::move(t); });
    waitFor(result);
    ASSERT_TRUE(result);
    PixelImage expected = weapon;
    // Stamped in list order, since each stamp works on what the earlier ones left.
    for (int i = 0; i < 4; ++i)
        CompositorPixels::stamp(expected, places[i], CompositorPixels::prepareSticker(sources[i], places[i]));
    EXPECT_LE(largestDifference(expected, *result), 2);
}

TEST_F(GlCompositorTest, BlurMatchesTheCpuRulesAndANewerCallSupersedes)
{
    const PixelImage source = noise(70, 50, 5);
    std::shared_ptr<Texture> older, newer;
    compositor_->blur(*owner_, "blur", texture(source), 1.0f, [&](std::shared_ptr<Texture> t) { older = t; });
    // Same owner and same channel name as the call above, so this one replaces it. The differing
    // strengths, 1 and 2.5, tell the two results apart.
    compositor_->blur(*owner_, "blur", texture(source), 2.5f, [&](std::shared_ptr<Texture> t) { newer = t; });
    waitFor(newer);
    ASSERT_TRUE(newer);
    // One more step gives a superseded result the chance to turn up late before its absence is
    // checked.
    engine_->step(0.01f);
    EXPECT_FALSE(older);
    EXPECT_LE(largestDifference(CompositorPixels::blur(source, 2.5f), *newer), 2);
}

TEST_F(GlCompositorTest, AnOwnerGoneBeforeTheResultGetsNothingAndNothingStaysPending)
{
    GameObject* leaving = GameObject::create("leaving");
    bool delivered = false;
    compositor_->blur(*leaving, "blur", texture(noise(40, 30, 6)), 1.0f,
                      [&](std::shared_ptr<Texture>) { delivered = true; });
    // Destroyed before any step has run, so the request is still waiting when its owner goes.
    Object::destroy(leaving);
    std::shared_ptr<Texture> other;
    compositor_->blur(*owner_, "blur", texture(noise(40, 30, 7)), 1.0f, [&](std::shared_ptr<Texture> t) { other = t; });
    waitFor(other);
    ASSERT_TRUE(other) << "the other owner's call of the same channel still arrives";
    // Work for the lost owner may take a few more frames to drain. The bound of five keeps a
    // request that never ends from hanging the test, and a late delivery would still be seen
    // below.
    for (int i = 0; i < 5 && compositor_->pending() > 0; ++i)
        engine_->step(0.01f);
    EXPECT_FALSE(delivered);
    EXPECT_EQ(compositor_->pending(), 0u);
}
