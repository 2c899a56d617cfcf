/*
 * Loads the "Gunreview" scene with a weapon in the hand-over statics and checks its labels,
 * sticker icons, sticker picture and way back. Most tests go through open(), which replaces an
 * earlier inspection, hands the weapon over and steps the new scene before anything is read. The
 * statics are shared by all scenes and are cleared when the inspection unloads. For that reason
 * their values must be set before the load, and be kept by open() across an unload.
 */
#include "inspection/screens/InspectionTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "handover/GridList.h"
#include "handover/Review.h"
#include "inspection/screens/Review.h"

class ReviewScreenTest : public InspectionTest {
protected:
    // Hands `item` over and opens "Gunreview" alone; steps its first frame.
    void open(const WeaponItem& item)
    {
        // Leaving an earlier inspection clears the hand-over; keep what the
        // test set for this one.
        if (engine::SceneManager::sceneByName("Gunreview")) {
            // weaponItem is not kept with these four, because the new item is written to it
            // further down.
            const auto stickers = handover::Review::itemForStickers;
            const bool stickerMode = handover::Review::isOpenedForChangingStickers;
            const bool fromCase = handover::Review::openfromcase;
            const bool fromInspect = handover::Review::openedFromInspectButton;
            // Googletest's ASSERT macros need a function that returns void, so open() hands
            // nothing back and callers reach the scene through find().
            ASSERT_TRUE(engine::SceneManager::unloadSceneAsync("Gunreview"));
            // The unload has to run before the kept values go back, or its clean-up would wipe
            // them again.
            step();
            handover::Review::itemForStickers = stickers;
            handover::Review::isOpenedForChangingStickers = stickerMode;
            handover::Review::openfromcase = fromCase;
            handover::Review::openedFromInspectButton = fromInspect;
        }
        // Set after the unload for the same reason: leaving the earlier scene clears weaponItem
        // too.
        handover::Review::weaponItem = item;
        ASSERT_TRUE(engine::SceneManager::loadScene("Gunreview"));
        step(2);
        ASSERT_TRUE(engine::SceneManager::sceneByName("Gunreview"))
            << engine::SceneManager::activeScene()->name() << testing::PrintToString(log_->lines(engine::LogLevel::Error));
    }
    engine::GameObject* find(const std::string& path)
    {
        // The scene is dereferenced unchecked, so "Gunreview" must be loaded; text() likewise
        // needs a path that exists and carries a Text.
        return engine::SceneManager::sceneByName("Gunreview")->find(path);
    }
    std::string text(const std::string& path) { return find(path)->getComponent<engine::Text>()->text; }
};

TEST_F(ReviewScreenTest, LabelsShowTheSkinItsCollectionAndItsRarity)
{
    // The screen takes the collection from these rows but the rarity from the item itself: the usp
    // row says "c", yet an item with "l" has to show " Legendary".
    loadCatalog(R"([
 {"Key":"usp","SkinName":"Fiend","Price":"1","Collection":"origin","Rarity":"c"},
 {"Key":"awm","SkinName":"Sport V2","Price":"20","Collection":"nameless","Rarity":"a"},
 {"Key":"m4","SkinName":"lizard","Price":"3","Collection":"brimhold 2","Rarity":"e"}
])");
    // The awm's code is "a", but its nameless collection wins over " Arcane". The scene's own glow
    // has the colour of " Common" (0x45, 0x50, 0x56 is 69, 80, 86) with alpha 128 instead of 255,
    // so alpha tells an untouched glow from a drawn one.
    const struct {
        const char* gun;
        const char* skin;
        const char* code;
        const char* rarity;
        int r, g, b, a;
        const char* collection;
    } cases[] = {
        {"usp", "Fiend", "c", " Common", 69, 80, 86, 255, "Origin Collection"},
        {"usp", "Fiend", "unc", " Uncommon", 16, 69, 101, 255, "Origin Collection"},
        {"usp", "Fiend", "r", " Rare", 15, 42, 95, 255, "Origin Collection"},
        {"usp", "Fiend", "e", " Epic", 69, 14, 108, 255, "Origin Collection"},
        {"usp", "Fiend", "l", " Legendary", 97, 21, 83, 255, "Origin Collection"},
        {"usp", "Fiend", "a", " Arcane", 104, 23, 29, 255, "Origin Collection"},
        {"awm", "Sport V2", "a", " Nameless", 227, 177, 40, 60, "Nameless Collection"},
        // An unknown code keeps what the scene shows; a skin without a row has no collection.
        {"m4", "lizard", "zz", " Common", 0x45, 0x50, 0x56, 0x80, "Brimhold 2 Collection"},
        {"usp", "Unlisted", "zz", " Common", 0x45, 0x50, 0x56, 0x80, " Collection"},
    };
    for (const auto& c : cases) {
        open(weapon(c.gun, c.skin, c.code));
        EXPECT_EQ(text("Canvas/shiner/rarity"), c.rarity) << c.code;
        const engine::Color glow = find("Canvas/shiner")->getComponent<engine::Image>()->color;
        // Colour channels run from 0 to 1; scaled by 255, a tolerance of 0.5 accepts only the
        // nearest byte value.
        EXPECT_NEAR(glow.r * 255, c.r, 0.5) << c.code;
        EXPECT_NEAR(glow.g * 255, c.g, 0.5) << c.code;
        EXPECT_NEAR(glow.b * 255, c.b, 0.5) << c.code;
        EXPECT_NEAR(glow.a * 255, c.a, 0.5) << c.code;
        EXPECT_EQ(text("Canvas/collection"), c.collection) << c.skin;
        EXPECT_EQ(text("Canvas/gunname"), std::string(c.gun) + " \"" + c.skin + "\"");
    }
    // The screen writes the collection into its own hand-over copy.
    ASSERT_TRUE(handover::Review::weaponItem);
    // The last case has no catalog row, so the collection is present but empty, not unset.
    EXPECT_EQ(handover::Review::weaponItem->collection, std::optional<std::string>(""));
}

TEST_F(ReviewScreenTest, StatTrackLabelPatternAndSmoke)
{
    open(weapon("akr", "genesis", "a", 7, true));
    EXPECT_TRUE(find("Canvas/st")->activeSelf());
    EXPECT_FALSE(find("Canvas/smoke")->activeSelf());
    EXPECT_TRUE(find("Canvas/patternIcon")->activeSelf());
    // The number is padded to three digits, so 7 reads 007.
    EXPECT_EQ(text("Canvas/patternIcon/patternText"), "Pattern: 007");

    // The pattern number is the same as above, so the missing icon comes from the skin and not
    // from the number.
    open(weapon("akr", "Worm", "r", 7, false));
    EXPECT_FALSE(find("Canvas/st")->activeSelf());
    EXPECT_FALSE(find("Canvas/patternIcon")->activeSelf());
}

TEST_F(ReviewScreenTest, StickerIconsListTheFilledSlotsOfAWeaponThatTakesStickers)
{
    // Empty slots give no icon, so two filled slots out of four make two children. Sticker mode
    // hides the icons even for a filled akr, and the karambit shows none whatever its slots hold.
    const struct {
        const char* gun;
        std::vector<std::string> slots;
        bool stickerMode;
        size_t icons;
    } cases[] = {
        {"akr", {"", "Bright Dot", "", "Moon Arc"}, false, 2},
        {"akr", {"Bright Dot", "", "", ""}, true, 0},
        {"karambit", {"Bright Dot", "Moon Arc", "", ""}, false, 0},
        {"akr", {"", "", "", ""}, false, 0},
    };
    for (const auto& c : cases) {
        // Both statics are set before open(), which carries them over the unload of the previous
        // case.
        handover::Review::itemForStickers = owned(c.gun, "Worm", c.slots);
        handover::Review::isOpenedForChangingStickers = c.stickerMode;
        open(weapon(c.gun, "Worm"));
        engine::GameObject* container = find("Canvas/stickersContainer");
        // Stops the test on a wrong count, since the loop below indexes the children up to
        // c.icons.
        ASSERT_EQ(container->childCount(), c.icons) << c.gun;
        for (size_t i = 0; i < c.icons; ++i) {
            EXPECT_TRUE(container->child(i)->activeSelf());
            auto* image = container->child(i)->getComponent<engine::Image>();
            ASSERT_TRUE(image->sprite()) << i;
        }
    }
    // Slot order: the second slot's picture first.
    handover::Review::isOpenedForChangingStickers = false;
    handover::Review::itemForStickers = owned("akr", "Worm", {"", "Moon Arc", "", "Bright Dot"});
    open(weapon("akr", "Worm"));
    engine::GameObject* container = find("Canvas/stickersContainer");
    ASSERT_EQ(container->childCount(), 2u);
    // Returns the address of the icon's texture, not a size, so the check below tells whether the
    // two icons use different textures.
    auto width = [&](size_t i) { return container->child(i)->getComponent<engine::Image>()->sprite()->texture().get(); };
    EXPECT_NE(width(0), width(1));
}

TEST_F(ReviewScreenTest, BackLeadsWhereTheInspectionCameFrom)
{
    // A case leads back to "Roulete" and the other routes to "SampleScene". The last row sets all
    // three flags to show that sticker mode outranks the case.
    const struct {
        bool stickerMode, fromCase, fromInspect;
        const char* gun;
        const char* scene;  // the active scene after back
        bool stickerPack;
    } cases[] = {
        {false, true, false, "akr", "Roulete", false},
        {false, true, false, "sticker", "Roulete", true},
        {false, false, false, "akr", "SampleScene", false},
        {true, true, true, "akr", "SampleScene", false},
    };
    for (const auto& c : cases) {
        handover::Review::isOpenedForChangingStickers = c.stickerMode;
        handover::Review::openfromcase = c.fromCase;
        handover::Review::openedFromInspectButton = c.fromInspect;
        // Starts from the opposite of the expected value, so the check passes only if going back
        // really writes the flag.
        handover::GridList::isItStickerpack = !c.stickerPack;
        open(weapon(c.gun, "Worm"));
        ASSERT_TRUE(engine::EventSystem::click("Canvas/back")) << c.gun;
        step();
        // Only the way back to "Roulete" has to set the flag, so other rows leave it unchecked.
        if (c.fromCase && !c.stickerMode) {
            EXPECT_EQ(handover::GridList::isItStickerpack, c.stickerPack) << c.gun;
        }
        // The flag is read one step after the click, the active scene only after this second step.
        step();
        EXPECT_EQ(engine::SceneManager::activeScene()->name(), c.scene) << c.gun << " " << c.stickerMode;
    }
}

TEST_F(ReviewScreenTest, LaidOverTheMenuBackUnloadsOnlyTheInspection)
{
    engine::GameObject* menu = element("MenuButton", engine::Canvas::createRoot("Menu", 0));
    handover::Review::openedFromInspectButton = true;
    // Set to true so that its survival can be seen at the end; a false value would look the same
    // as a cleared one.
    handover::Review::openfromInventory = true;
    handover::Review::itemForStickers = owned("akr", "Worm", {});
    handover::Review::weaponItem = weapon("akr", "Worm");
    // Additive loading keeps the menu's scene in place. open() cannot be used here because it
    // loads the scene alone.
    ASSERT_TRUE(engine::SceneManager::loadScene("Gunreview", engine::LoadSceneMode::Additive));
    step(2);
    ASSERT_TRUE(engine::SceneManager::sceneByName("Gunreview"));
    ASSERT_TRUE(engine::EventSystem::click("Canvas/back"));
    step(2);
    EXPECT_FALSE(engine::SceneManager::sceneByName("Gunreview"));
    // An object pointer taken before the load is still used here, which works only because the
    // menu was never unloaded.
    EXPECT_TRUE(menu->activeSelf()) << "the menu underneath keeps its state";
    // Every hand-over static is cleared but the one the menu reads.
    EXPECT_FALSE(handover::Review::weaponItem);
    EXPECT_FALSE(handover::Review::itemForStickers);
    EXPECT_FALSE(handover::Review::stickerItem);
    EXPECT_FALSE(handover::Review::openedFromInspectButton);
    EXPECT_FALSE(handover::Review::openfromcase);
    EXPECT_FALSE(handover::Review::isOpenedForChangingStickers);
    EXPECT_TRUE(handover::Review::openfromInventory);
}

TEST_F(ReviewScreenTest, WithoutAWeaponTheScreenGoesBackToTheMenu)
{
    handover::Review::weaponItem.reset();
    ASSERT_TRUE(engine::SceneManager::loadScene("Gunreview"));
    // Enough frames for the screen to report the missing weapon and for the change to the menu
    // scene to take effect.
    step(3);
    EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Error, "Gunreview: opened without a weapon"));
    EXPECT_EQ(engine::SceneManager::activeScene()->name(), "SampleScene");
}

TEST_F(ReviewScreenTest, AStickerShowsItsPictureInsteadOfAModel)
{
    open(weapon("sticker", "Star-Burst"));
    engine::GameObject* picture = find("Canvas/StickerImage");
    EXPECT_TRUE(picture->activeSelf());
    EXPECT_TRUE(picture->getComponent<engine::Image>()->sprite());
    // The spawner makes no pivot for a sticker, so only the flat picture is on show.
    EXPECT_FALSE(find("Spawner/PivotContainer"));

    // Checks the reverse on a freshly loaded scene: the picture is off and the pivot exists.
    open(weapon("akr", "Worm"));
    EXPECT_FALSE(find("Canvas/StickerImage")->activeSelf());
    EXPECT_TRUE(find("Spawner/PivotContainer"));
}
