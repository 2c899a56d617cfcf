/*
 * Tests the panel that puts a sticker on a weapon or erases stickers from it, using the items its
 * scene stores. Taps on slots change the panel's own copy of the weapon, and only the apply button
 * writes that copy to the database; the tests therefore compare the panel, the store and the
 * static flags at each stage. Opened with a sticker the panel applies it, opened without one it
 * erases. In the inspection scene the items arrive through the static fields of Review instead.
 */
#include "support/GameRig.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "handover/CraftController.h"
#include "handover/ErrorCheck.h"
#include "handover/MainMenuController.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "handover/Review.h"
#include "handover/Spawn3Dmodel.h"
#include "inventory/screens/StickersPanelController.h"
#include "store/SaveFile.h"

#include <gtest/gtest.h>

#include <string>

// The sticker panel of test_menu_stickers: the scene stores the weapon 11akr
// (sticker1 "Bright Dot") and the sticker 12sticker, and opens a copy of the
// panel for the two, as the item picker does.
class StickersPanelTest : public ::testing::Test {
protected:
    static constexpr const char* kCopy = "Canvas/stickerApplyPanel(Clone)";

    // The flags are reset before the scene loads, so its objects never see values from an earlier
    // test. EXPECT_TRUE is used because the fatal assertions cannot be used in a constructor. The
    // three frames give the scene time to store its items and open the copy.
    StickersPanelTest()
    {
        resetStatics();
        EXPECT_TRUE(engine::SceneManager::loadScene("test_menu_stickers"));
        step(3);
    }
    // This body runs before the members are destroyed, so the database and the preferences are
    // closed while the engine in rig still exists.
    ~StickersPanelTest() override
    {
        resetStatics();
        handover::MainMenuRecyclerGrid::database.reset();
        engine::Preferences::instance().close();
    }
    static void resetStatics()
    {
        handover::Review::itemForStickers.reset();
        handover::Review::stickerItem.reset();
        handover::Review::isOpenedForChangingStickers = false;
        handover::Spawn3Dmodel::stickerWereApplied = false;
        handover::CraftController::shouldHideCraftPanel = false;
        handover::MainMenuController::shouldUpdate = false;
        handover::ErrorCheck::errorText.clear();
    }
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            rig.engine().step(0.1f);
    }
    engine::GameObject* find(const std::string& path) { return engine::SceneManager::activeScene()->find(path); }
    static Orlindel::Tallybook::SaveFile& store() { return handover::MainMenuRecyclerGrid::getDatabase(); }
    // Reads the stored weapon afresh on each call, so it shows what was saved and not the panel's
    // pending changes. The key must exist, as the result is dereferenced unchecked.
    InventoryItem weapon() { return *store().Get<InventoryItem>("11akr"); }
    void tap(const std::string& path)
    {
        ASSERT_TRUE(engine::EventSystem::click(path)) << path;
        step();
    }
    // Slots count from 0 but the sticker fields from 1: Slot0 is sticker1, and tapSlot(1) changes
    // sticker2.
    void tapSlot(int slot) { tap(std::string(kCopy) + "/stickerSlots/Slot" + std::to_string(slot)); }
    bool applyUsable()
    {
        return find(std::string(kCopy) + "/stickerSlots/applyButton")->getComponent<engine::Button>()->interactable;
    }
    // The resource path and scale of a slot's picture.
    std::pair<std::string, float> slotLook(const std::string& panel, int slot)
    {
        engine::GameObject* image = find(panel + "/stickerSlots/Slot" + std::to_string(slot) + "/Image");
        // A slot without a sprite yields an empty path. In these tests a sticker is drawn at scale
        // 2, while the icons "plus", "delete" and "nothing" have scale 1.
        auto sprite = image->getComponent<engine::Image>()->sprite();
        return {sprite ? sprite->resourcePath() : "", image->transform().localScale().x};
    }
    // Opens a second copy of the template for the weapon alone (erase mode).
    void openErase()
    {
        // The old copy has to be gone before a new one opens, because both would carry the same
        // path and kCopy could find the wrong one. The step lets the removal take effect.
        engine::Engine::current().world().destroy(*find(kCopy));
        step();
        // Passing no sticker is what selects erase mode.
        StickersPanelController::openCopy(*find("Canvas/stickerApplyPanel"), find("Canvas"), weapon(), std::nullopt);
        step();
    }

    // Declared before rig, so it is built first and destroyed last, and capturing spans the whole
    // life of the engine.
    engine::LogCapture log;
    GameRig rig;
};

// There is one sticker to place, so a new tap moves the choice: after slots 1 and 2, sticker2 is
// empty again and sticker3 holds "Bright Dot". Applying writes the weapon and uses up the stored
// sticker.
TEST_F(StickersPanelTest, ApplyModePutsTheOneStickerIntoTheLastTappedSlot)
{
    ASSERT_NE(find(kCopy), nullptr);
    EXPECT_EQ(find(std::string(kCopy) + "/stickerSlots/panelTitle")->getComponent<engine::LocalizedText>()->key, "stick");
    EXPECT_EQ(find(std::string(kCopy) + "/gunRarityBackground/gunName")->getComponent<engine::Text>()->text,
              "akr \"Worm\"");
    EXPECT_EQ(slotLook(kCopy, 0).second, 2.0f);
    EXPECT_EQ(slotLook(kCopy, 1), std::make_pair(std::string("plus"), 1.0f));
    EXPECT_FALSE(applyUsable());

    tapSlot(0);
    EXPECT_FALSE(applyUsable()) << "the same sticker over itself changes nothing";
    tapSlot(1);
    EXPECT_TRUE(applyUsable());
    tapSlot(2);
    auto* panel = find(kCopy)->getComponent<StickersPanelController>();
    EXPECT_EQ(panel->gunItemCopy.sticker2, "") << "the earlier tap's choice is dropped";
    EXPECT_EQ(panel->gunItemCopy.sticker3, "Bright Dot");
    EXPECT_EQ(slotLook(kCopy, 2).second, 2.0f);
    EXPECT_EQ(weapon().sticker3, "") << "nothing is stored before apply";

    tap(std::string(kCopy) + "/stickerSlots/applyButton");
    step();
    // One read serves all three checks, so they describe the same stored state.
    const InventoryItem stored = weapon();
    EXPECT_EQ(stored.sticker1, "Bright Dot");
    EXPECT_EQ(stored.sticker2, "");
    EXPECT_EQ(stored.sticker3, "Bright Dot");
    EXPECT_FALSE(store().HasKey("12sticker"));
    EXPECT_TRUE(handover::CraftController::shouldHideCraftPanel);
    EXPECT_EQ(find(kCopy), nullptr);
}

TEST_F(StickersPanelTest, ClosingWithoutApplyLeavesTheStoreAsItWas)
{
    for (const char* closer : {"/stickerSlots/arrowCloser", "/backgroundCloser"}) {
        SCOPED_TRACE(closer);
        // The first pass uses the copy the scene opened. Closing it destroys it, so the second
        // pass has to open its own; the sticker is still stored, because closing used nothing.
        if (!find(kCopy))
            StickersPanelController::openCopy(*find("Canvas/stickerApplyPanel"), find("Canvas"), weapon(),
                                              store().Get<InventoryItem>("12sticker"));
        step();
        // Leaves a pending choice, so that closing has something to discard.
        tapSlot(1);
        tap(std::string(kCopy) + closer);
        step();
        EXPECT_EQ(find(kCopy), nullptr);
        EXPECT_EQ(weapon().sticker2, "");
        EXPECT_TRUE(store().HasKey("12sticker"));
    }
}

TEST_F(StickersPanelTest, EraseModeTogglesSlotsAndStoresTheCopy)
{
    InventoryItem full = weapon();
    full.sticker2 = "Bright Dot";
    full.sticker3 = "Bright Dot";
    full.sticker4 = "Bright Dot";
    // Stored before openErase(), which reads the weapon from the database to make the panel's
    // copy.
    store().Set("11akr", full);
    openErase();
    EXPECT_EQ(find(std::string(kCopy) + "/stickerSlots/panelTitle")->getComponent<engine::LocalizedText>()->key, "erase");
    tapSlot(0);
    EXPECT_TRUE(applyUsable());
    EXPECT_EQ(slotLook(kCopy, 0), std::make_pair(std::string("delete"), 1.0f));
    tapSlot(0);
    EXPECT_FALSE(applyUsable()) << "a second tap restores the slot";
    EXPECT_EQ(slotLook(kCopy, 0).second, 2.0f);
    // This is the third tap for slot 0 and the first for the others. An odd number of taps marks a
    // slot for erasing, so all four end up marked.
    for (int slot = 0; slot < 4; ++slot)
        tapSlot(slot);
    tap(std::string(kCopy) + "/stickerSlots/applyButton");
    step();
    const InventoryItem stored = weapon();
    for (const auto& slot : {stored.sticker1, stored.sticker2, stored.sticker3, stored.sticker4})
        EXPECT_EQ(slot, "");
    EXPECT_TRUE(handover::MainMenuController::shouldUpdate);
    // Erasing neither needs nor uses a stored sticker, so this one is still there.
    EXPECT_TRUE(store().HasKey("12sticker"));
}

TEST_F(StickersPanelTest, AStickerUsedMeanwhileIsNotAppliedAgain)
{
    // The panel is already open with this sticker, so applying has to look in the store again. It
    // finds nothing, leaves the weapon unchanged, shows the error popup and closes the copy.
    store().Delete("12sticker");
    tapSlot(1);
    tap(std::string(kCopy) + "/stickerSlots/applyButton");
    step();
    EXPECT_EQ(weapon().sticker2, "");
    EXPECT_TRUE(find("Canvas/ErrorPopup/Container")->activeSelf());
    EXPECT_FALSE(handover::CraftController::shouldHideCraftPanel);
    EXPECT_EQ(find(kCopy), nullptr);
}

TEST_F(StickersPanelTest, TheInspectionScenesPanelRepaintsTheModelAndRemovesItselfWhenNotAsked)
{
    auto openBig = [&] {
        // The copy gets its own name because the scene's first copy is still open under kCopy. The
        // flag is set before activation, so the controller already knows its mode when it starts.
        engine::GameObject* copy = engine::GameObject::instantiate(*find("Canvas/stickerApplyPanel"), find("Canvas"));
        copy->setName("Big");
        copy->getComponent<StickersPanelController>()->isItBigReview = true;
        copy->setActive(true);
        step();
    };
    // Both items are supplied here, so the missing permission flag alone explains why the first
    // panel removes itself.
    handover::Review::itemForStickers = weapon();
    handover::Review::stickerItem = store().Get<InventoryItem>("12sticker");
    openBig();
    EXPECT_EQ(find("Canvas/Big"), nullptr) << "not opened for changing stickers";

    handover::Review::isOpenedForChangingStickers = true;
    openBig();
    ASSERT_NE(find("Canvas/Big"), nullptr);
    EXPECT_FALSE(find("Canvas/Big/backgroundCloser")->activeSelf());
    EXPECT_FALSE(find("Canvas/Big/gunRarityBackground")->activeSelf());
    // An empty slot shows "nothing" here, where the ordinary panel shows "plus".
    EXPECT_EQ(slotLook("Canvas/Big", 1), std::make_pair(std::string("nothing"), 1.0f));
    tap("Canvas/Big/stickerSlots/Slot3");
    EXPECT_TRUE(handover::Spawn3Dmodel::stickerWereApplied);
    // Slot3 is sticker4. The tap changes the shared item at once so that the model can be
    // repainted, while the stored weapon stays the same until apply.
    EXPECT_EQ(handover::Review::itemForStickers->sticker4, "Bright Dot");
    EXPECT_EQ(weapon().sticker4, "");
    tap("Canvas/Big/stickerSlots/applyButton");
    step();
    EXPECT_EQ(weapon().sticker4, "Bright Dot");
    EXPECT_FALSE(handover::CraftController::shouldHideCraftPanel) << "the inspection scene leads back itself";
}
