/*
 * Checks how SpriteLibrary cuts pictures into sprites. The tests write real PNG files, some with a
 * .sheet.json beside them, and load them by resource path without an extension. The metadata may
 * describe a grid, list sprites by rectangle, or just give a border; without it the whole picture
 * is one sprite. Loaded sheets sit in a static cache, so a test that rewrites metadata must clear
 * the cache before loading again.
 */
#include "engine/render/SpriteLibrary.h"

#include <gtest/gtest.h>

#include "support/TestContent.h"
#include "engine/services/LogCapture.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Rect;
using engine::SpriteLibrary;
using engine::Texture;

class SpriteLibraryTest : public ::testing::Test {
protected:
    // The cache outlives a test, so it is emptied on both sides: sprites from an earlier test must
    // not answer here, nor these later.
    void SetUp() override { SpriteLibrary::clearCache(); }
    void TearDown() override { SpriteLibrary::clearCache(); }

    void writePicture(const std::string& path, int width, int height) const
    {
        std::filesystem::create_directories((content.resources() / path).parent_path());
        // The ASSERT needs a void function, and it leaves only this helper; the calling test runs
        // on after a failed write.
        ASSERT_TRUE(Texture(width, height, {9, 9, 9, 255}).savePng(content.resources() / (path + ".png")));
    }

    TestContent content;
};

TEST_F(SpriteLibraryTest, GridSheetNumbersCellsFromTheTopRowDown)
{
    // 30x20 with 10x10 cells gives three columns and two rows, and count 5 leaves out the last
    // cell. Rectangles measure y from the bottom, so the top row, cells 0 to 2, has y = 10.
    writePicture("rarity", 30, 20);
    content.writeResource("rarity.sheet.json", R"({"grid": {"cellWidth": 10, "cellHeight": 10, "count": 5}})");

    const auto sheet = SpriteLibrary::loadSheet("rarity");
    ASSERT_EQ(sheet.size(), 5u);
    EXPECT_EQ(sheet[0]->rect(), (Rect{0, 10, 10, 10}));
    EXPECT_EQ(sheet[2]->rect(), (Rect{20, 10, 10, 10}));
    EXPECT_EQ(sheet[3]->rect(), (Rect{0, 0, 10, 10}));
    // Cell 4 is the second of the bottom row: x = 10 of 30, y = 0, and a height of 10 out of 20,
    // which is 0.5.
    EXPECT_EQ(sheet[4]->uvRect(), (Rect{10.0f / 30, 0, 10.0f / 30, 0.5f}));
    EXPECT_EQ(sheet[0]->texture(), sheet[4]->texture());
    EXPECT_EQ(sheet[2]->resourcePath(), "rarity#2");
}

TEST_F(SpriteLibraryTest, ListedSheetKeepsOrderNamesAndPivots)
{
    writePicture("smallGuns/ak47", 64, 32);
    content.writeResource("smallGuns/ak47.sheet.json", R"({"sprites": [
        {"name": "second", "rect": [32, 0, 32, 32]},
        {"name": "first", "rect": [0, 0, 32, 32], "pivot": [0, 1]}]})");

    const auto sheet = SpriteLibrary::loadSheet("smallGuns/ak47");
    ASSERT_EQ(sheet.size(), 2u);
    EXPECT_EQ(sheet[0]->name(), "second");
    EXPECT_EQ(sheet[1]->pivot(), (glm::vec2{0, 1}));
    EXPECT_EQ(sheet[1]->rect(), (Rect{0, 0, 32, 32}));
}

TEST_F(SpriteLibraryTest, PlainPictureIsOneSpriteAndExistenceNeedsASafePath)
{
    writePicture("case_bottom", 8, 4);
    const auto sheet = SpriteLibrary::loadSheet("case_bottom");
    ASSERT_EQ(sheet.size(), 1u);
    EXPECT_EQ(sheet[0]->rect(), (Rect{0, 0, 8, 4}));
    EXPECT_EQ(SpriteLibrary::loadSprite("case_bottom"), SpriteLibrary::loadSprite("case_bottom"));

    // Capturing starts here so that the count covers the two exists calls: asking for an absent
    // picture is an ordinary question and logs no error.
    LogCapture log;
    EXPECT_TRUE(SpriteLibrary::exists("case_bottom"));
    EXPECT_FALSE(SpriteLibrary::exists("case_top"));
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
    EXPECT_FALSE(SpriteLibrary::exists("../resources/case_bottom"));
    EXPECT_EQ(SpriteLibrary::loadSprite("case_top"), nullptr);
}

TEST_F(SpriteLibraryTest, MalformedMetadataGivesNoSpritesAndALoggedError)
{
    struct Case {
        const char* meta;
    };
    const Case cases[] = {{"{not json"}, {R"({"grid": {"cellWidth": 0, "cellHeight": 10}})"},
                          {R"({"grid": {"cellWidth": 10, "cellHeight": 10, "count": 99}})"},
                          {R"({"sprites": [{"rect": [0, 0]}]})"}, {R"({"other": 1})"},
                          {R"({"border": [1, 2]})"}, {R"({"sprites": [{"rect": [0, 0, 8, 8], "border": "wide"}]})"}};
    writePicture("sheet", 20, 20);
    for (const Case& c : cases) {
        // Without this, the sheet cached for the previous case could be returned and the new
        // metadata would go unread.
        SpriteLibrary::clearCache();
        content.writeResource("sheet.sheet.json", c.meta);
        LogCapture log;
        EXPECT_TRUE(SpriteLibrary::loadSheet("sheet").empty()) << c.meta;
        EXPECT_EQ(log.count(LogLevel::Error), 1u) << c.meta;
    }
}

TEST_F(SpriteLibraryTest, BordersComeFromTheMetadataForSheetsAndWholePictures)
{
    writePicture("frame", 40, 20);
    content.writeResource("frame.sheet.json", R"({"border": [4, 3, 2, 1]})");
    writePicture("buttons", 40, 20);
    content.writeResource("buttons.sheet.json", R"({"border": [5, 5, 5, 5], "sprites": [
        {"rect": [0, 0, 20, 20], "border": [2, 0, 30, 6]},
        {"rect": [20, 0, 20, 20]}]})");
    writePicture("plain", 8, 8);

    EXPECT_EQ(SpriteLibrary::loadSprite("frame")->border(), glm::vec4(4, 3, 2, 1));
    EXPECT_EQ(SpriteLibrary::loadSheet("frame")[0]->border(), glm::vec4(4, 3, 2, 1));
    const auto buttons = SpriteLibrary::loadSheet("buttons");
    ASSERT_EQ(buttons.size(), 2u);
    // The sprite is 20x20, so of [2, 0, 30, 6] just the 30 is too large and becomes 20.
    EXPECT_EQ(buttons[0]->border(), glm::vec4(2, 0, 20, 6)) << "a sprite's own border, clamped to its size";
    EXPECT_EQ(buttons[1]->border(), glm::vec4(5, 5, 5, 5)) << "the sheet's border for the others";
    EXPECT_EQ(SpriteLibrary::loadSprite("plain")->border(), glm::vec4(0.0f));
}
