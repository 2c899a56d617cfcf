/*
 * Checks the sticker rules: which weapons take stickers, when two items differ in their stickers,
 * where an applied picture is found, and how the sticker file is read. The first three are static
 * questions, while loadStickerFile fills the SkinsDictionary of one controller. Tests that touch
 * files build a TestContent first, because it points the application at a temporary folder, and
 * paths taken before that would lead elsewhere.
 */
#include "engine/services/Application.h"
#include "engine/services/LogCapture.h"
#include "items/StickersController.h"
#include "support/TestContent.h"

#include <gtest/gtest.h>

TEST(StickerCatalog, TellsWhichWeaponsTakeStickers)
{
    // A list of refusals, matched exactly. Whatever is not on it is accepted, including "Gloves"
    // with a capital and the empty string.
    for (const char* gun : {"m9", "karambit", "jkommando", "butterfly", "flip", "kunai", "scorpion", "tanto",
                            "dual daggers", "kukri", "stiletto", "fang", "sting", "flash", "he", "smoke", "molotov",
                            "thermite", "gloves", "mantis"})
        EXPECT_FALSE(StickersController::checkIfCanApplySticker(gun)) << gun;
    for (const char* gun : {"akr", "desert eagle", "tec-9", "Gloves", "KARAMBIT", ""})
        EXPECT_TRUE(StickersController::checkIfCanApplySticker(gun)) << gun;
}

TEST(StickerCatalog, ComparesStickerSlotsOnly)
{
    InventoryItem first(true, false, false, false, false, "origin", 1, "r", "akr", "Worm", 1, 2, false, -1, "Dot",
                        "", "", "");
    // Differs from the first item only outside the sticker slots, so it must count as unchanged.
    InventoryItem second = first;
    second.st = true;
    second.skin_index = 5;
    EXPECT_FALSE(StickersController::checkIfSomethingChanged(first, second));
    // Goes through the slots by pointer to member and starts from a fresh copy, so one changed
    // slot at a time has to be noticed.
    for (auto slot : {&InventoryItem::sticker1, &InventoryItem::sticker2, &InventoryItem::sticker3,
                      &InventoryItem::sticker4}) {
        InventoryItem changed = first;
        changed.*slot = "Star";
        EXPECT_TRUE(StickersController::checkIfSomethingChanged(first, changed));
    }
    InventoryItem dotLower = first;
    dotLower.sticker1 = "dot";
    EXPECT_TRUE(StickersController::checkIfSomethingChanged(first, dotLower)) << "ordinal comparison";
}

TEST(StickerCatalog, AppliedPicturesDropSpacesAndHyphens)
{
    TestContent content;
    content.addSprite("Stickers/Applied/ColdSnap_2");
    // "Cold - Snap_2" loses its spaces and hyphen but keeps the underscore. The picture file is
    // empty, so finding it rests on its name alone.
    std::optional<std::filesystem::path> sprite = StickersController::getStickerSprite("Cold - Snap_2");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->filename(), "ColdSnap_2.png");
    EXPECT_FALSE(StickersController::getStickerSprite("Missing"));
}

TEST(StickerCatalog, ReadsTheStickerFile)
{
    TestContent content;
    engine::LogCapture log;
    std::filesystem::path file = engine::Application::streamingAssetsPath() / "stickers.json";
    StickersController stickers;

    // A missing file is a normal case: the dictionary stays empty and nothing is logged, unlike
    // the malformed files further down.
    stickers.loadStickerFile(file);
    EXPECT_TRUE(stickers.SkinsDictionary.empty()) << "no file";
    EXPECT_EQ(log.entries().size(), 0u);

    content.write("streaming/stickers.json", R"({"shine":[{"type":"paper","rarity":"r","name":"Dot",)"
                                              R"("inventoryIndex":3,"appliedIndex":4,"price":0.5}],"empty":[]})");
    stickers.loadStickerFile(file);
    // The collection with an empty list still gets an entry, hence two.
    ASSERT_EQ(stickers.SkinsDictionary.size(), 2u);
    ASSERT_EQ(stickers.SkinsDictionary["shine"].size(), 1u);
    EXPECT_EQ(stickers.SkinsDictionary["shine"][0], (StickerItem{"paper", "r", "Dot", 3, 4, 0.5f}));

    // An array at the top, a number where text belongs, a number where a list belongs, and a
    // cut-off file. The first one follows a good load, so the old entries must be dropped and not
    // kept.
    for (const char* bad : {"[1]", "{\"shine\":[{\"type\":1}]}", "{\"shine\":3}", "{"}) {
        // Without this the errors of earlier rounds would add up and the count of one would fail.
        log.clear();
        content.write("streaming/stickers.json", bad);
        stickers.loadStickerFile(file);
        EXPECT_TRUE(stickers.SkinsDictionary.empty()) << bad;
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1u) << bad;
    }
}
