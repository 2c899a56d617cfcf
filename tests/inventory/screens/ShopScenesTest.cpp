/*
 * Plays the shop and the sale through their real scenes, so that the wiring stored in the scenes
 * is tested along with the code. A test loads a scene, taps objects by path, and then reads
 * labels, preferences and the database that the scene itself uses. The order of taps matters,
 * because a later tap relies on the panel an earlier one opened.
 */
#include "support/GameSceneTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Log.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "handover/SellPanelController.h"
#include "store/SaveFile.h"

#include <gtest/gtest.h>

#include <string>

// The shop's and the sale's test scenes as the game loads them, driven by
// taps through the hit test.
class ShopScenesTest : public GameSceneTest {
protected:
    // The sale scene's opener leaves its item in this static slot, which would otherwise carry
    // over into the next test.
    ~ShopScenesTest() override { handover::SellPanelController::temp.reset(); }
};

TEST_F(ShopScenesTest, TheShopSceneBuysThreeOriginCasesForGold)
{
    load("test_menu_shop");
    EXPECT_TRUE(find("Canvas/Shop/casesContainer")->activeSelf()) << "the cases tab opens first";
    // The tabs slide through the scene's menu controller, there and back.
    tap("Canvas/Shop/stickerpacksButton");
    // The slide takes several frames, so both containers are checked only after it has had time to
    // finish.
    step(5);
    EXPECT_TRUE(find("Canvas/Shop/stickerpackContainer")->activeSelf());
    EXPECT_FALSE(find("Canvas/Shop/casesContainer")->activeSelf());
    tap("Canvas/Shop/casesButton");
    step(5);
    EXPECT_TRUE(find("Canvas/Shop/casesContainer")->activeSelf());
    prefs().setFloat("gold", 200.0f);
    tap("Canvas/Shop/casesContainer/originCase");
    // Stops here if the tile did not open the panel, since the labels read next belong to it.
    ASSERT_TRUE(find("Canvas/Shop/casepanel")->activeSelf());
    EXPECT_EQ(find("Canvas/Shop/casepanel/innerCasePanel/price")->getComponent<engine::Text>()->text, "45");
    // The panel's card shows what the tile sells.
    EXPECT_EQ(find("Canvas/Shop/casepanel/innerCasePanel/casename")->getComponent<engine::Text>()->text,
              "\"Origin\" Case");
    EXPECT_TRUE(find("Canvas/Shop/casepanel/innerCasePanel/card/caseImage")->getComponent<engine::Image>()->sprite());
    // Three cases by the typed count.
    find("Canvas/Shop/casepanel/innerCasePanel/countOfCase")->getComponent<engine::InputField>()->setText("3");
    tap("Canvas/Shop/casepanel/innerCasePanel/Buy");

    Orlindel::Tallybook::SaveFile& store = handover::MainMenuRecyclerGrid::getDatabase();
    // The keys count upwards from 1, one for each case bought, in step with the "allItemsCount" of
    // 3 checked below.
    for (const char* key : {"1origin_case", "2origin_case", "3origin_case"})
        EXPECT_TRUE(store.HasKey(key)) << key;
    // Three cases at 45 cost 135, which leaves 65 of the 200.
    EXPECT_FLOAT_EQ(prefs().getFloat("gold"), 200.0f - 135.0f);
    EXPECT_EQ(prefs().getInt("allItemsCount"), 3);
    // An error logged anywhere along the way fails the test, and each line is reported separately.
    for (const std::string& line : log.lines(engine::LogLevel::Error))
        ADD_FAILURE() << line;
}

TEST_F(ShopScenesTest, TheSellSceneSellsTheSeededWeaponAndEverythingElse)
{
    load("test_menu_sell");
    Orlindel::Tallybook::SaveFile& store = handover::MainMenuRecyclerGrid::getDatabase();
    // The scene seeds this weapon itself, so a failure here points at the scene's setup and not at
    // the sale.
    ASSERT_TRUE(store.HasKey("11akr"));
    // The scene's opener shows the seeded StatTrack weapon: 10 x 0.45.
    ASSERT_TRUE(find("Canvas/sellPanel")->activeSelf());
    EXPECT_EQ(find("Canvas/sellPanel/innerSellPanel/normalPrice")->getComponent<engine::Text>()->text, "4.50");
    EXPECT_EQ(find("Canvas/sellPanel/innerSellPanel/percentedPrice")->getComponent<engine::Text>()->text, "3.60");
    // Its card shows the weapon with the StatTrack mark.
    EXPECT_EQ(find("Canvas/sellPanel/innerSellPanel/card/gunName")->getComponent<engine::Text>()->text, "AKR \"Worm\"");
    EXPECT_TRUE(find("Canvas/sellPanel/innerSellPanel/card/weaponImage")->getComponent<engine::Image>()->sprite());
    EXPECT_TRUE(find("Canvas/sellPanel/innerSellPanel/card/st")->activeSelf());
    tap("Canvas/sellPanel/innerSellPanel/sold");
    EXPECT_FALSE(store.HasKey("11akr"));
    // 4.5 x 0.8 = 3.6, the same amount the panel showed as "3.60" before the press.
    EXPECT_FLOAT_EQ(prefs().getFloat("gold"), 4.5f * 0.8f);

    tap("Canvas/SellAll");
    tap("Canvas/SellAll/sellAllItemsBack/sellAllItemsButton");
    // The seeded weapon is already sold, so the total for what remains is 0, written without
    // decimals.
    EXPECT_EQ(find("Canvas/SellAll/sellAllItemsPanel/confirmation/yourInventoryPrice")->getComponent<engine::Text>()->text,
              "0");
    tap("Canvas/SellAll/sellAllItemsPanel/confirmation/sellConfirm");
    // Confirming must close the panel even when the total is 0.
    EXPECT_FALSE(find("Canvas/SellAll/sellAllItemsPanel")->activeSelf());
}
