/*
 * Checks the names and picture paths made for items, and the scale a weapon gets when it is built.
 * formateFullName picks one naming rule from the item's flags and gun name, getSkin turns two keys
 * into a resource path, and the WeaponItem constructor looks its scale up by gun key. The tests
 * are tables of inputs and exact results, so a new rule needs a row that shows which older rule it
 * comes before.
 */
#include "items/InventoryItem.h"
#include "items/SmallSkinsController.h"
#include "items/WeaponItem.h"

#include <gtest/gtest.h>

namespace {

// Leaves open only the flags and keys that the naming rules look at.
InventoryItem record(bool gun, bool isCase, bool box, bool pack, const char* collection, const char* gunName,
                     const char* skin)
{
    return InventoryItem(gun, isCase, box, false, pack, collection, 0, "r", gunName, skin, 0, 0, false, -1, "", "",
                         "", "");
}

} // namespace

TEST(ItemNames, FollowTheFirstMatchingRule)
{
    struct Case {
        InventoryItem item;
        const char* name;
    };
    // The order of the rules shows where two could apply. The gun name "fragment" wins over both
    // the gun and the case flag, and the box flag wins over the case flag in the "hw 2019" row.
    // With no flag set the name is empty even though both keys are filled. Words get a capital
    // first letter and keep the rest, so "pixel V2" becomes "Pixel V2" and "VHS" stays; "akr" and
    // "fs" have spellings of their own. A "dynasty" box is called a crate.
    const Case cases[] = {
        {record(true, false, false, false, "origin", "akr", "Worm"), "AKR \"Worm\""},
        {record(true, false, false, false, "origin", "akr", "pixel V2"), "AKR \"Pixel V2\""},
        {record(true, false, false, false, "origin", "ump45", "VHS"), "UMP45 \"VHS\""},
        {record(true, false, false, false, "nameless", "karambit", "Gold"), "Karambit \"Gold\""},
        {record(true, false, false, false, "rival", "desert eagle", "violet flame"), "Desert Eagle \"Violet Flame\""},
        {record(true, false, false, false, "origin", "fs", "corrosion"), "F/S \"Corrosion\""},
        {record(false, false, true, false, "dynasty", "", ""), "\"Dynasty\" Crate"},
        {record(false, false, true, false, "origin", "", ""), "\"Origin\" Box"},
        {record(false, true, true, false, "hw 2019", "", ""), "\"Hw 2019\" Box"},
        {record(false, true, false, false, "brimhold 2", "fragment", "epic"), "\"Epic\" Fragment"},
        {record(true, false, false, false, "brimhold 2", "fragment", "rare"), "\"Rare\" Fragment"},
        {record(false, true, false, false, "furious", "", ""), "\"Furious\" Case"},
        {record(false, false, false, true, "shine", "", ""), "\"Shine\" Sticker Pack"},
        {record(false, false, false, false, "origin", "akr", "Worm"), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SmallSkinsController::formateFullName(c.item), c.name);
    // These two types have no kind flags and are named by the weapon rule.
    EXPECT_EQ(SmallSkinsController::formateFullName(WeaponItem("tec-9", "tie dye", "r")), "TEC-9 \"Tie Dye\"");
    EXPECT_EQ(SmallSkinsController::formateFullName(InventoryItemSolid{"m9", "fade", 1, "x", "r"}), "M9 \"Fade\"");
    EXPECT_EQ(SmallSkinsController::formateFullName(InventoryItem()), "") << "null fields";
}

TEST(ItemPictures, JoinKeysWithoutSpacesAndHyphens)
{
    struct Case {
        const char* gun;
        const char* skin;
        const char* path;
    };
    // Spaces and hyphens are dropped while case and underscores stay: "Cold - Snap x" gives
    // "ColdSnapx". "desert eagle" is an exception and is shortened to "deagle". Stickers have
    // their own folder, and the word "sticker" does not enter the path.
    const Case cases[] = {
        {"desert eagle", "Violet Flame", "smallGuns/deagleVioletFlame"},
        {"tec-9", "tie dye", "smallGuns/tec9tiedye"},
        {"akr", "Worm", "smallGuns/akrWorm"},
        {"dual daggers", "Harmony", "smallGuns/dualdaggersHarmony"},
        {"sticker", "Cold - Snap x", "Stickers/ColdSnapx"},
        {"sticker", "under_score", "Stickers/under_score"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SmallSkinsController::getSkin(c.gun, c.skin), c.path);
}

TEST(WeaponScale, ComesFromTheExactWeaponKey)
{
    struct Case {
        const char* gun;
        float scale;
    };
    // The key must match exactly, hyphen and case included: "tec-9" has a scale, "tec9" does not.
    // A key without an entry gets 0, not 1.
    const Case cases[] = {{"m4a1", 0.8f}, {"g22", 0.5f}, {"mp5", 0.65f}, {"fn fal", 0.85f}, {"tec-9", 0.6f},
                          {"akr12", 0.75f}, {"spas", 0.7f}, {"karambit", 0.0f}, {"tec9", 0.0f}, {"M4A1", 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(WeaponItem(c.gun, "x", "r").scale, c.scale) << c.gun;

    WeaponItem item("m4a1", "Stainless", "r");
    EXPECT_EQ(item.skinkey, "Stainless");
    EXPECT_EQ(item.runame, "");
    // The short constructor leaves both indices at -1, meaning not given, and the collection null
    // rather than empty.
    EXPECT_EQ(item.skinIndex, -1);
    EXPECT_EQ(item.smallGun, -1);
    EXPECT_FALSE(item.collection.has_value());
    EXPECT_FALSE(item.st);
    WeaponItem full("origin", "usp", "Fiend", "Fiend", "unc", 7, 2);
    EXPECT_EQ(full.collection, std::optional<std::string>("origin"));
    EXPECT_EQ(full.skinIndex, 7);
    EXPECT_EQ(full.smallGun, 2);
}
