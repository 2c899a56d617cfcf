/*
 * Spawns inspected weapons and compares the pixels left on the model with pictures the fixture
 * composes itself. A test fills the hand-over statics, lets the spawner run through settle() or
 * step(), then reads painted(). The compositor's call count and its count of live textures show
 * whether painting took place and whether the results were released. A test that spawns more than
 * once destroys the earlier spawner and steps before the next spawn.
 */
#include "inspection/screens/PaintingTest.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "handover/Review.h"
#include "handover/Spawn3Dmodel.h"
#include "inspection/screens/Spawn3Dmodel.h"
#include "inspection/screens/StickerParams.h"
#include "items/ui/GlobalAssetDeliveryManager.h"

TEST_F(PaintingTest, PatternNumbersShiftThePatternBy32ndsOfTheTexture)
{
    bootAssets();
    // 33 splits into 33 % 32 = 1 and 33 / 32 = 1, so both shift arguments move by one, while -1
    // has to end up with the same picture as 0.
    for (int pattern : {-1, 0, 33, 999}) {
        spawn(weapon("akr", "genesis", "a", pattern));
        settle();
        auto texture = painted();
        // Must stop the test on a null texture, because the next line dereferences it.
        ASSERT_TRUE(texture) << pattern;
        EXPECT_EQ(texture->pixels(), patterned(pattern).pixels) << pattern;
        engine::Object::destroy(spawnerObject_);
        step();
    }
    EXPECT_EQ(patterned(-1).pixels, patterned(0).pixels);
    EXPECT_NE(patterned(33).pixels, patterned(0).pixels);
}

TEST_F(PaintingTest, NoBaseTextureKeepsTheTemplatesMaterials)
{
    bootAssets();
    spawn(weapon("akr", "Nothing Like It"));
    settle();
    // The warning joins the gun key and the skin name with the spaces removed: "akr" and "Nothing
    // Like It" give "akrNothingLikeIt".
    EXPECT_TRUE(log_->has(engine::LogLevel::Warning, "Base texture not found for akrNothingLikeIt"));
    EXPECT_FALSE(painted()) << "the template's grey material has no texture";
    EXPECT_EQ(compositor_->calls, 0);
}

TEST_F(PaintingTest, TheStatTrackModuleIsNeverPainted)
{
    bootAssets();
    spawn(weapon("akr", "Worm", "r", -1, true));
    settle();
    engine::GameObject* model = spawner().spawnedModel.get();
    ASSERT_TRUE(painted());
    // From here on the counter hides the fixture's painted(), so the call to the method has to
    // stay above this line.
    int painted = 0, module = 0;
    for (engine::GameObject* object : Spawn3Dmodel::GetAllChildren(*model))
        for (auto* renderer : object->getComponents<engine::MeshRenderer>()) {
            const bool underModule = Spawn3Dmodel::IsDescendantOf(*object, "Statrack(Clone)");
            const bool hasSkin = renderer->material() && renderer->material()->mainTexture();
            (underModule ? module : painted) += hasSkin ? 1 : 0;
            if (underModule) {
                EXPECT_FALSE(hasSkin) << object->name();
            }
        }
    // Proves that the walk met skinned renderers outside the module; without it the module checks
    // could pass on a model that was never painted.
    EXPECT_GT(painted, 0);
    EXPECT_EQ(module, 0);
}

TEST_F(PaintingTest, TwentyQuickRepaintsEndWithTheLastStickersAndOnlyTheirTextures)
{
    bootAssets();
    spawn(weapon("akr", "genesis", "a", 33));
    settle();
    const char* stickers[] = {"Bright Dot", "Moon Arc"};
    for (int i = 0; i < 20; ++i) {
        std::vector<std::string> slots(4);
        // Pass i fills slot index i % 4 with sticker i % 2 and leaves the others empty. The last
        // pass, i = 19, gives index 3 and "Moon Arc".
        slots[i % 4] = stickers[i % 2];
        handover::Review::itemForStickers = owned("akr", "genesis", slots);
        handover::Spawn3Dmodel::stickerWereApplied = true;
        // Only one short frame passes between requests, with no settle(), so a new request does
        // not wait for the earlier painting to finish.
        step(1, 0.016f);
    }
    settle();
    EXPECT_FALSE(handover::Spawn3Dmodel::stickerWereApplied);
    // The last state: "Moon Arc" in slot 4 only.
    const PixelImage result = PixelImage::of(painted().get());
    const PixelImage plain = patterned(33);
    const auto places = StickerParams::getStickerPlacements("akr");
    auto centre = [&](int slot) {
        return glm::ivec2(places[slot].coordinates) + glm::ivec2(places[slot].stickerSize / 2);
    };
    EXPECT_NE(at(result, centre(3).x, centre(3).y), at(plain, centre(3).x, centre(3).y));
    // Earlier passes put stickers in these three slots, so a leftover from a superseded repaint
    // would show up here.
    for (int slot : {0, 1, 2})
        EXPECT_EQ(at(result, centre(slot).x, centre(slot).y), at(plain, centre(slot).x, centre(slot).y)) << slot;
    EXPECT_EQ(compositor_->alive(), 1) << "only the model's own texture is kept";
}

TEST_F(PaintingTest, StickerSlotsUseTheirOwnPlacesAndAWeaponWithoutPlacesGetsNone)
{
    bootAssets();
    handover::Review::itemForStickers = owned("akr", "Worm", {"Bright Dot", "", "Moon Arc", "No Such Sticker"});
    spawn(weapon("akr", "Worm"));
    settle();
    const PixelImage result = PixelImage::of(painted().get());
    const PixelImage plain = PixelImage::of(GlobalAssetDeliveryManager::gunSpriteOrNull("akr", "Worm")->texture().get());
    const auto places = StickerParams::getStickerPlacements("akr");
    // The third slot is empty and the fourth names an unknown sticker; both must leave the skin's
    // own pixel at the centre of their place.
    const bool stamped[] = {true, false, true, false};
    for (int slot = 0; slot < 4; ++slot) {
        const glm::ivec2 c = glm::ivec2(places[slot].coordinates) + glm::ivec2(places[slot].stickerSize / 2);
        EXPECT_EQ(at(result, c.x, c.y) != at(plain, c.x, c.y), stamped[slot]) << "slot " << slot + 1;
    }
    engine::Object::destroy(spawnerObject_);
    step();

    // "desert eagle" has places under its catalog key; a knife has none.
    EXPECT_EQ(StickerParams::getStickerPlacements("desert eagle").size(), 4u);
    // "deagle" is the model name that Spawn3Dmodel::modelName() makes from "desert eagle"; sticker
    // places are looked up by the catalog key instead.
    EXPECT_TRUE(StickerParams::getStickerPlacements("deagle").empty());
    // The akr above has already used the compositor, so the knife is judged by the change in the
    // count, not by zero.
    const int calls = compositor_->calls;
    handover::Review::itemForStickers = owned("karambit", "Gold", {"Bright Dot", "", "", ""});
    spawn(weapon("karambit", "Gold", "a"));
    settle();
    EXPECT_EQ(compositor_->calls, calls) << "nothing to stamp";
    EXPECT_TRUE(painted());
}

TEST_F(PaintingTest, LeavingMidPaintingTouchesNothingAndReleasesTheTextures)
{
    bootAssets();
    handover::Review::itemForStickers = owned("akr", "genesis", {"Bright Dot", "", "", ""});
    spawn(weapon("akr", "genesis", "a", 5));
    // No settle() comes between the spawn and this destroy, so work still under way has to notice
    // that its model is gone.
    engine::Object::destroy(spawnerObject_);
    settle();
    settle();
    EXPECT_EQ(log_->count(engine::LogLevel::Error), 0u) << testing::PrintToString(log_->lines(engine::LogLevel::Error));
    EXPECT_EQ(compositor_->alive(), 0);
}

TEST_F(PaintingTest, AnEmptyHandOverSpawnsAndPaintsNothing)
{
    engine::GameObject* object = engine::GameObject::create("Spawner");
    object->addComponent<Spawn3Dmodel>();
    step(3);
    EXPECT_EQ(object->childCount(), 0u);
    EXPECT_FALSE(handover::Spawn3Dmodel::weaponItem);
    EXPECT_EQ(compositor_->calls, 0);
}
