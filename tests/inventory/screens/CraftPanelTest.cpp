/*
 * Plays the item picker in a loaded scene by clicks and checks both what the panel shows and what
 * the store holds. The mode and the source item reach the panel through static fields of
 * CraftController, set before it is shown. Taps gather picks in the static selectedItems, and the
 * confirm button then acts by mode: it crafts, fills the promo code lists or opens the sticker
 * panel. Frames must run between a click and its check, because the panel does part of its work in
 * updates.
 */
#include "support/GameRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/Text.h"
#include "handover/ErrorCheck.h"
#include "handover/MainMenuController.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "handover/PromocodeCreationController.h"
#include "inventory/screens/CraftController.h"
#include "inventory/screens/StickersPanelController.h"
#include "items/InventoryItemsController.h"
#include "items/SaveKeys.h"
#include "items/SellItem.h"
#include "items/SkinsController.h"
#include "store/FaultFileSystem.h"
#include "store/MemoryFileSystem.h"
#include "store/SaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using Orlindel::Tallybook::SaveFile;

// The item picker of test_menu_craft, over an inventory in memory behind a
// fault-injecting file layer. The scene seeds eleven "c" weapons (keys 21akr
// to 31m4, truetime = time), a won "c" case 40origin_case, the sticker
// 41sticker and the fragment stack fragmentrare; the test reopens the panel
// in the mode it needs, as the action menu does.
class CraftPanelTest : public ::testing::Test {
protected:
    static constexpr const char* kPanel = "Canvas/CraftPanel/craft";

    CraftPanelTest()
    {
        files_->addDirectory("/data");
        // The database is put in place before the scene loads, since the scene seeds its items
        // into it.
        handover::MainMenuRecyclerGrid::database = std::make_unique<SaveFile>("inventory", "/data", faults_);
        prefs().setInt("first_time_loading_give_gift_box", 1);
        handover::ErrorCheck::errorText.clear();
        EXPECT_TRUE(engine::SceneManager::loadScene("test_menu_craft"));
        // Lets the scene start and fill the panel before a test touches it.
        step(3);
    }
    // These fields are static and outlive the scene and the fixture. Picks, mode or promo lists
    // left behind would otherwise reach the next test.
    ~CraftPanelTest() override
    {
        handover::CraftController::selecteItem.reset();
        handover::CraftController::typeOfAction = TypeOfAction::Craft;
        handover::PromocodeCreationController::itemsForPromocode.clear();
        handover::PromocodeCreationController::itemsForDeletion.clear();
        handover::MainMenuRecyclerGrid::database.reset();
        handover::ErrorCheck::errorText.clear();
        engine::Preferences::instance().close();
    }
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            rig.engine().step(0.1f);
    }
    engine::GameObject* find(const std::string& path) { return engine::SceneManager::activeScene()->find(path); }
    static engine::Preferences& prefs() { return engine::Preferences::instance(); }
    static SaveFile& store() { return handover::MainMenuRecyclerGrid::getDatabase(); }
    // A failed read looks like an empty store here, so tests compare with known keys or a known
    // count.
    std::vector<std::string> keys() { return store().GetKeys().value_or(std::vector<std::string>{}); }
    CraftController& controller() { return *find(kPanel)->getComponent<CraftController>(); }
    std::string counter() { return find(std::string(kPanel) + "/selectedCount")->getComponent<engine::Text>()->text; }
    // The cover lies over the confirm button while the number of picks is not yet complete.
    bool confirmCovered() { return find(std::string(kPanel) + "/craftButtonBlacker")->activeSelf(); }
    std::string key(const char* child)
    {
        return find(std::string(kPanel) + "/" + child)->getComponent<engine::LocalizedText>()->key;
    }

    // Shows the panel in `mode`, opened from the item stored under `from`.
    void open(TypeOfAction mode, const std::string& from)
    {
        // Hidden first, because the panel may already be showing and setting it active again would
        // then change nothing. The static fields are filled while it is hidden, so it starts with
        // the new mode and item.
        find(kPanel)->setActive(false);
        handover::CraftController::typeOfAction = mode;
        handover::CraftController::selecteItem = store().Get<InventoryItem>(from);
        // Inside a helper this leaves only the helper; the calling test goes on, with the panel
        // still hidden.
        ASSERT_TRUE(handover::CraftController::selecteItem) << from;
        find(kPanel)->setActive(true);
        // Asks for the list to be refreshed in the frames that follow.
        handover::CraftController::shouldUpdate = true;
        step(2);
    }
    // The grid names its rows after the cards they hold, four to a row. Index 5 gives 5 / 4 * 4 =
    // 4 and 4 + 3 = 7, so the card is "Cell 4 to 7/Slot1".
    static std::string card(int index)
    {
        return std::string(kPanel) + "/Grid/Container/Cell " + std::to_string(index / 4 * 4) + " to " +
               std::to_string(index / 4 * 4 + 3) + "/Slot" + std::to_string(index % 4);
    }
    void tap(int index)
    {
        ASSERT_TRUE(engine::EventSystem::click(card(index) + "/InventoryItem")) << card(index);
        // The click is followed by one frame, so the mark and the counter are up to date when the
        // test reads them.
        step();
    }
    bool marked(int index) { return find(card(index) + "/selectedBlacker")->activeSelf(); }
    void tapConfirm()
    {
        ASSERT_TRUE(engine::EventSystem::click(std::string(kPanel) + "/craftButton"));
        // One frame more than a tap, as confirming can switch whole panels.
        step(2);
    }
    // A set, so that the comparison is free of the list's order, which is checked on its own.
    std::set<std::string> listed()
    {
        std::set<std::string> result;
        for (const CraftData& entry : controller().allitems)
            result.insert(SaveKeys::forItem(entry.temp));
        return result;
    }

    std::shared_ptr<Treewright::MemoryFileSystem> files_ = std::make_shared<Treewright::MemoryFileSystem>();
    std::shared_ptr<Treewright::FaultFileSystem> faults_ = std::make_shared<Treewright::FaultFileSystem>(files_);
    engine::LogCapture log;
    // Declared last and so destroyed first: the engine is gone before the log and the file layers
    // it may still use.
    GameRig rig;
};

namespace {
const std::set<std::string> kWeapons = {"21akr", "22awm", "23m4", "24m4a1", "25usp", "26g22",
                                        "27desert eagle", "28p90", "29akr", "30awm", "31m4"};

// Takes the base by value, so the shared set of weapons stays as it is.
std::set<std::string> with(std::set<std::string> base, std::initializer_list<const char*> more)
{
    base.insert(more.begin(), more.end());
    return base;
}
} // namespace

TEST_F(CraftPanelTest, EachModeListsItsCandidatesUnderItsTitleAndCounter)
{
    struct Case {
        TypeOfAction mode;
        const char* from;
        std::set<std::string> listed;
        const char* counter;
        const char* title;
        const char* description;
    };
    const Case cases[] = {
        // The won "c" case, the fragments and the sticker stay out of a craft.
        {TypeOfAction::Craft, "21akr", kWeapons, "0/10", "crafting", "craftDesc"},
        {TypeOfAction::PromocodeCreation, "21akr", with(kWeapons, {"40origin_case", "41sticker"}), "0/15",
         "promocodeCreationTitle", "promocodeDescription"},
        {TypeOfAction::StickerSearchGuns, "41sticker", kWeapons, "0/1", "select", "selectGunForSticker"},
        {TypeOfAction::StickerSearchStickers, "21akr", {"41sticker"}, "0/1", "select", "selectSticker"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + std::string(" / ") + c.description);
        open(c.mode, c.from);
        EXPECT_EQ(listed(), c.listed);
        EXPECT_EQ(counter(), c.counter);
        EXPECT_EQ(key("title"), c.title);
        EXPECT_EQ(key("titleDesc"), c.description);
        // With no picks yet the confirm button is covered in all four modes.
        EXPECT_TRUE(confirmCovered());
    }
    // Containers first, then the newer first.
    open(TypeOfAction::PromocodeCreation, "21akr");
    // The case comes before the sticker although the sticker is newer, 41 against 40. Behind it
    // the newest weapon follows.
    EXPECT_EQ(SaveKeys::forItem(controller().allitems[0].temp), "40origin_case");
    EXPECT_EQ(SaveKeys::forItem(controller().allitems[1].temp), "41sticker");
    EXPECT_EQ(SaveKeys::forItem(controller().allitems[2].temp), "31m4");
}

TEST_F(CraftPanelTest, CraftTakesTenPicksAndRefusesTheEleventh)
{
    open(TypeOfAction::Craft, "21akr");
    EXPECT_FALSE(marked(0)) << "the weapon the picker was opened from is not picked in advance";
    // Nine picks are one short, so the button must still be covered; the tenth frees it.
    for (int i = 0; i < 9; ++i)
        tap(i);
    EXPECT_EQ(counter(), "9/10");
    EXPECT_TRUE(confirmCovered());
    tap(9);
    EXPECT_EQ(counter(), "10/10");
    EXPECT_FALSE(confirmCovered());
    // The refused tap neither replaces an earlier pick nor marks its card.
    tap(10);
    EXPECT_EQ(counter(), "10/10");
    EXPECT_FALSE(marked(10));
    EXPECT_EQ(CraftController::selectedItems.size(), 10u);

    tap(3);
    EXPECT_EQ(counter(), "9/10") << "a second tap drops the pick";
    EXPECT_FALSE(marked(3));
    EXPECT_TRUE(confirmCovered());
    // The card refused before is taken now, because dropping card 3 made room for it.
    tap(10);
    EXPECT_TRUE(marked(10));
    EXPECT_EQ(counter(), "10/10");

    // Closing and showing the panel again starts with no picks.
    open(TypeOfAction::Craft, "21akr");
    EXPECT_EQ(counter(), "0/10");
    EXPECT_TRUE(CraftController::selectedItems.empty());
}

TEST_F(CraftPanelTest, ASuccessfulCraftStoresOneWeaponOfTheNextRarityInPlaceOfTheTen)
{
    open(TypeOfAction::Craft, "21akr");
    std::vector<InventoryItem> picks;
    for (int i = 0; i < 10; ++i) {
        tap(i);
        // Copied right after the tap, while the newest pick is at the back; confirming may empty
        // the selection.
        picks.push_back(CraftController::selectedItems.back());
    }
    // Cleared first, so that finding it true at the end proves the craft set it.
    handover::MainMenuController::shouldUpdate = false;
    tapConfirm();

    std::vector<std::string> after = keys();
    // The scene seeds 11 weapons, a case, a sticker and a fragment stack, 14 keys. Ten go and one
    // comes, which leaves 5.
    EXPECT_EQ(after.size(), 14u - 10u + 1u);
    for (const InventoryItem& pick : picks) {
        EXPECT_FALSE(store().HasKey(SaveKeys::forItem(pick)));
        // The seen mark is kept in the preferences under the item's truetime, with 1 for seen.
        EXPECT_EQ(prefs().getInt(std::to_string(pick.truetime), 0), 1) << "the picks are marked seen";
    }
    // The newest weapons are listed first, so cards 0 to 9 are 31m4 down to 22awm and the oldest
    // is left untapped.
    EXPECT_TRUE(store().HasKey("21akr")) << "the eleventh weapon stays";
    std::vector<InventoryItem> made;
    // The picks were all "c", so the crafted weapon is the one item in the store with "unc".
    for (const std::string& k : after)
        if (auto item = store().Get<InventoryItem>(k); item && item->skinrarity == "unc")
            made.push_back(*item);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0].isitgun);
    EXPECT_EQ(made[0].skin_index, -1);
    EXPECT_EQ(prefs().getInt(std::to_string(made[0].truetime), 0), 0) << "the new weapon shows as new";
    EXPECT_FALSE(find(kPanel)->activeSelf());
    EXPECT_TRUE(find("Canvas/Inventory")->activeSelf());
    EXPECT_TRUE(handover::MainMenuController::shouldUpdate);
}

TEST_F(CraftPanelTest, ACraftThatCannotHappenChangesNothing)
{
    // A pick deleted meanwhile: nothing is crafted and the list is rebuilt.
    open(TypeOfAction::Craft, "21akr");
    for (int i = 0; i < 10; ++i)
        tap(i);
    // 31m4 is the newest weapon, so it sits on card 0 and is among the picks. The panel still
    // holds it after the store has lost it.
    store().Delete("31m4");
    // Read after the deletion, so it serves as the expected state for both failures.
    const std::vector<std::string> before = keys();
    tapConfirm();
    EXPECT_EQ(keys(), before);
    EXPECT_TRUE(find(kPanel)->activeSelf());
    EXPECT_EQ(counter(), "0/10");
    // Of the eleven weapons ten remain, just enough to fill the selection once more for the second
    // failure.
    EXPECT_EQ(controller().allitems.size(), 10u);

    // A commit that fails: nothing changes and the error popup shows.
    for (int i = 0; i < 10; ++i)
        tap(i);
    // Armed after the taps, so that the write to fail belongs to the craft.
    faults_->plan().failCall(Treewright::FaultPlan::Call::Write, 1, true);
    tapConfirm();
    faults_->plan().heal();
    EXPECT_TRUE(find("Canvas/ErrorPopup/Container")->activeSelf());
    EXPECT_TRUE(find(kPanel)->activeSelf());
    EXPECT_EQ(counter(), "10/10") << "the picks stay";
    // The panel's database is released before a second one opens the same directory.
    handover::MainMenuRecyclerGrid::database.reset();
    // Opened on the memory files without the fault layer, so it reads what was really written and
    // not what the first database kept in memory.
    SaveFile reopened("inventory", "/data", files_);
    EXPECT_EQ(reopened.GetKeys().value_or(std::vector<std::string>{}), before);
    reopened.Close();
}

TEST_F(CraftPanelTest, NoAffordableCandidateShowsThePopupAndKeepsThePicks)
{
    // Of the three "unc" skins only the middle one can be drawn, and it costs
    // more than the picks' value + 100.
    InventoryItemsController::startUp().loadFromText(R"([
        {"Key": "akr", "SkinName": "Teal Lattice", "Price": "1f", "Collection": "origin", "Rarity": "c"},
        {"Key": "usp", "SkinName": "Fiend", "Price": "1f", "Collection": "origin", "Rarity": "unc"},
        {"Key": "m4", "SkinName": "powergame", "Price": "500f", "Collection": "origin", "Rarity": "unc"},
        {"Key": "mp5", "SkinName": "vector", "Price": "1f", "Collection": "origin", "Rarity": "unc"}])",
                                                      "test catalog");
    // Both are reset after the catalog has been replaced, so that they do not go on with data of
    // the former one.
    SkinsController::resetForTests();
    SellItem::resetForTests();
    open(TypeOfAction::Craft, "21akr");
    for (int i = 0; i < 10; ++i)
        tap(i);
    const std::vector<std::string> before = keys();
    tapConfirm();
    EXPECT_EQ(keys(), before);
    EXPECT_TRUE(find("Canvas/ErrorPopup/Container")->activeSelf());
    // The player can change the picks and try again, as nothing was used up.
    EXPECT_EQ(CraftController::selectedItems.size(), 10u);

    // The catalog is shared by the whole process, so the usual one is loaded again, and the two
    // classes are reset once more to match it.
    InventoryItemsController::resetForTests();
    InventoryItemsController::startUp();
    SkinsController::resetForTests();
    SellItem::resetForTests();
}

TEST_F(CraftPanelTest, ASecondStickerModePickWaitsUntilTheFirstIsDropped)
{
    open(TypeOfAction::StickerSearchGuns, "41sticker");
    tap(0);
    // A full selection refuses the second card instead of swapping to it, so the player has to
    // drop the first one by hand.
    tap(1);
    EXPECT_EQ(counter(), "1/1");
    EXPECT_FALSE(marked(1));
    EXPECT_FALSE(confirmCovered());
    tap(0);
    tap(1);
    EXPECT_TRUE(marked(1));
    // Card 0 is 31m4 and card 1 is 30awm, the next newest.
    EXPECT_EQ(SaveKeys::forItem(CraftController::selectedItems.at(0)), "30awm");
}

TEST_F(CraftPanelTest, PromoModeHandsOverSnapshotsOfThePicks)
{
    // Two containers that share a time are drawn as picked together, while
    // only the tapped one is in the selection.
    store().Set("2furious_case", InventoryItem(false, true, false, std::string("furious"), 0, std::string(),
                                               std::string(), std::string(), 2, 51));
    store().Set("2origin_case", InventoryItem(false, true, false, std::string("origin"), 0, std::string(),
                                              std::string(), std::string(), 2, 50));
    open(TypeOfAction::PromocodeCreation, "21akr");
    // Containers come first by truetime: furious with 51, origin with 50, then the seeded case
    // with 40. Card 0 is therefore the furious case.
    tap(0);
    // Cards get their marks when they are drawn, so the second mark shows only after the grid is
    // drawn again.
    find(std::string(kPanel) + "/Grid")->getComponent<engine::RecyclingScroller>()->ReloadData(0.0f);
    step();
    EXPECT_TRUE(marked(0));
    EXPECT_TRUE(marked(1));
    // The mark on card 1 is display alone; confirming hands over what is in the selection.
    EXPECT_EQ(CraftController::selectedItems.size(), 1u);
    tap(3); // the sticker, after the three containers
    tapConfirm();

    // References and not copies, so the last checks see any later change to the lists themselves.
    const auto& forPromocode = handover::PromocodeCreationController::itemsForPromocode;
    const auto& forDeletion = handover::PromocodeCreationController::itemsForDeletion;
    ASSERT_EQ(forPromocode.size(), 2u);
    ASSERT_EQ(forDeletion.size(), 2u);
    // Both lists follow the order of the taps, so position 0 is the case and position 1 the
    // sticker in each.
    EXPECT_EQ(forPromocode[0].collection, "furious");
    EXPECT_TRUE(forPromocode[0].isitcase);
    EXPECT_EQ(forPromocode[1].gun_name, "sticker");
    EXPECT_EQ(forPromocode[1].skin_name, "Bright Dot");
    EXPECT_EQ(forPromocode[1].price, 0.0);
    EXPECT_EQ(forPromocode[1].count, 0);
    // The list for deletion holds items that still give their store key, which is what removing
    // them needs.
    EXPECT_EQ(SaveKeys::forItem(forDeletion[1]), "41sticker");
    // Tapping the sticker again changes the picker's selection, but the lists were filled on
    // confirming and are separate from it.
    tap(3);
    EXPECT_EQ(forDeletion.size(), 2u) << "a later tap changes neither list";
    EXPECT_EQ(forPromocode.size(), 2u);
}

TEST_F(CraftPanelTest, StickerModeOpensTheStickerPanelForSkinsWithoutATexture)
{
    // Opened from the weapon, so the picker offers stickers; the weapon comes from the source item
    // and the sticker from the pick.
    open(TypeOfAction::StickerSearchStickers, "25usp");
    tap(0);
    tapConfirm();
    // The panel is made from a template at confirming, and the copy carries this ending in its
    // name.
    engine::GameObject* copy = find("Canvas/CraftPanel/stickerApplyPanel(Clone)");
    ASSERT_NE(copy, nullptr);
    auto* panel = copy->getComponent<StickersPanelController>();
    ASSERT_TRUE(panel->gunItem && panel->stickerItem);
    EXPECT_EQ(SaveKeys::forItem(*panel->gunItem), "25usp");
    EXPECT_EQ(SaveKeys::forItem(*panel->stickerItem), "41sticker");

    // The sticker goes into slot 3; applying closes the picker.
    ASSERT_TRUE(engine::EventSystem::click("Canvas/CraftPanel/stickerApplyPanel(Clone)/stickerSlots/Slot2"));
    step();
    ASSERT_TRUE(engine::EventSystem::click("Canvas/CraftPanel/stickerApplyPanel(Clone)/stickerSlots/applyButton"));
    // Gives the picker time to close and the copied panel time to be removed before both are
    // looked up.
    step(2);
    EXPECT_FALSE(store().HasKey("41sticker"));
    // The slot objects count from 0 and the fields from 1, so "Slot2" fills sticker3. The weapon
    // keeps the sticker's skin name, not its store key.
    EXPECT_EQ(store().Get<InventoryItem>("25usp")->sticker3, "Bright Dot");
    EXPECT_FALSE(find(kPanel)->activeSelf());
    EXPECT_TRUE(find("Canvas/Inventory")->activeSelf());
    EXPECT_EQ(find("Canvas/CraftPanel/stickerApplyPanel(Clone)"), nullptr);
}
