#include "inspection/screens/PaintingTest.h"

#include <fstream>

#include "engine/render/Sprite.h"
#include "engine/services/Application.h"
#include "handover/Review.h"
#include "inspection/screens/StickerParams.h"

// The mask file is there (so the skin counts as patterned) but is no
// picture: the painting warns, keeps the plain skin and still stamps.
// This runs in a process of its own: the pattern controller keeps the mask
// files it found for the whole process, so a test before it would have
// left the good one there.
TEST_F(PaintingTest, AnUnreadableMaskLeavesThePatternOutButTheStickersIn)
{
    bootAssets();
    const std::filesystem::path goodMask =
        engine::Application::generatedContentPath() / "resources" / "Patterns" / "Masks" / "akr.png";
    ASSERT_TRUE(std::filesystem::exists(goodMask));
    const std::filesystem::path broken = dataDir_ / "broken-content";
    std::filesystem::create_directories(broken / "resources" / "Patterns" / "Masks");
    std::ofstream(broken / "resources" / "Patterns" / "Masks" / "akr.png") << "not a picture";
    // Searched after the committed content and before the generated one.
    engine::Application::Config config;
    config.contentPath = engine::Application::contentPath();
    config.generatedContentPath = broken;
    for (const auto& root : engine::Application::contentRoots())
        if (root != config.contentPath)
            config.extraContentPaths.push_back(root);
    config.persistentDataPath = engine::Application::persistentDataPath();
    config.identifier = engine::Application::identifier();
    config.systemLanguage = engine::Application::systemLanguage();
    config.screenWidth = engine::Application::screenWidth();
    config.screenHeight = engine::Application::screenHeight();
    config.refreshRate = engine::Application::refreshRate();
    engine::Application::configure(config);

    handover::Review::itemForStickers = owned("akr", "genesis", {"Bright Dot", "", "", ""});
    spawn(weapon("akr", "genesis", "a", 33));
    settle();
    EXPECT_TRUE(log_->has(engine::LogLevel::Warning, "Pattern or UV map not found, using base texture."));
    auto texture = painted();
    ASSERT_TRUE(texture);
    const PixelImage result = PixelImage::of(texture.get());
    const PixelImage plain = PixelImage::of(GlobalAssetDeliveryManager::gunSpriteOrNull("akr", "genesis")->texture().get());
    const auto places = StickerParams::getStickerPlacements("akr");
    const glm::ivec2 sticker = glm::ivec2(places[0].coordinates) + glm::ivec2(places[0].stickerSize / 2);
    EXPECT_NE(at(result, sticker.x, sticker.y), at(plain, sticker.x, sticker.y)) << "the sticker is stamped";
    const PixelImage patternedSkin = CompositorPixels::combinePattern(
        plain, picture(goodMask), picture(PatternController::Instance()->getTexture("genesis")), 33 % 32, 33 / 32);
    const glm::ivec2 corner(places[0].coordinates);  // fractions dropped, as stamped
    int differsFromPlain = 0, differsFromPatterned = 0;
    for (int y = 0; y < result.height; y += 7)
        for (int x = 0; x < result.width; x += 7) {
            const bool underSticker = x >= corner.x && y >= corner.y && x < corner.x + places[0].stickerSize &&
                                      y < corner.y + places[0].stickerSize;
            if (underSticker)
                continue;
            differsFromPlain += at(result, x, y) != at(plain, x, y) ? 1 : 0;
            differsFromPatterned += at(result, x, y) != at(patternedSkin, x, y) ? 1 : 0;
        }
    EXPECT_EQ(differsFromPlain, 0) << "the plain skin outside the sticker";
    EXPECT_GT(differsFromPatterned, 0) << "no pattern";
}

