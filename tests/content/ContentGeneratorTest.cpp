// The generator run on a small fixture catalog (tests/content/data/catalog):
// what it makes, where it refuses to write, and the names it gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "content/ExpectedResources.h"
#include "contentgen/ContentGenerator.h"
#include "contentgen/PlaceholderPainter.h"
#include "contentgen/TextPainter.h"
#include "contentgen/ResourceNames.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Application.h"
#include "engine/services/Resources.h"
#include "items/SmallSkinsController.h"

namespace fs = std::filesystem;

namespace {

const fs::path fixtureContent = fs::path(CASEROLL_TEST_DATA_DIR).parent_path() / "content" / "data" / "catalog";

// Gives an empty folder under the system's temporary directory. The caller removes it when done;
// anything left under the same name is deleted first, so old files cannot satisfy a check.
fs::path scratch(const std::string& name)
{
    // The process id keeps test runs of other build trees out of each other's way.
    const fs::path dir = fs::temp_directory_path() / ("caseroll-contentgen-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The tests share the fixture catalog and the description file; the output folder is the one thing
// that varies.
ContentGenerator::Options options(const fs::path& out)
{
    return {fixtureContent, CONTENTGEN_DESCRIPTION_FILE, out, 6};
}

// Runs the generator once for the whole suite, then lets each test read the result through the
// engine. The tests must leave the files alone, because they share them and their order should not
// matter.
class GeneratedFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root_ = scratch("fixture");
        ContentGenerator generator(options(root_ / "content-generated"));
        // The outcome is stored so that a test can assert it and stop early, instead of reporting
        // a long list of missing files after a failed run.
        ok_ = generator.run();
    }

    static void TearDownTestSuite() { fs::remove_all(root_); }

    void SetUp() override
    {
        // The fixture catalog takes the place of the committed content and the fresh output that
        // of the generated content, so lookups go through the same two roots as in the game.
        // Persistent data stays under root_ and goes away with it.
        engine::Application::Config config;
        config.contentPath = fixtureContent;
        config.generatedContentPath = root_ / "content-generated";
        config.persistentDataPath = root_ / "data";
        engine::Application::configure(config);
        engine::SpriteLibrary::clearCache();
    }

    // Static because the suite's setup is static and googletest builds a new fixture object for
    // each test.
    static fs::path root_;
    static bool ok_;
};

fs::path GeneratedFixture::root_;
bool GeneratedFixture::ok_ = false;

TEST_F(GeneratedFixture, MakesEveryResourceTheCatalogAndTheGameNameButTheUnsafeRow)
{
    ASSERT_TRUE(ok_);
    std::ifstream in(fixtureContent / "resources" / "InventoryItems.json");
    ExpectedResources expected;
    expected.addFixed();
    expected.addCatalog(nlohmann::json::parse(in));
    // Reading the number as a string throws inside addCatalog, which records the row and carries
    // on, so exactly one malformed row is expected.
    EXPECT_EQ(expected.malformedRows().size(), 1u) << "the row whose SkinName is a number";

    std::ostringstream missing;
    for (const auto& entry : expected.entries()) {
        const std::string problem = ExpectedResources::problem(entry);
        // The reason of a catalog entry holds the row's key and skin, so the unsafe row can be
        // told apart even where its path has been altered. For that row the test is reversed: a
        // resource that resolves is the failure.
        const bool unsafeRow = entry.reason.find("../escape") != std::string::npos;
        if (unsafeRow)
            EXPECT_FALSE(problem.empty()) << entry.path << " comes from an unsafe key and must not exist";
        else if (!problem.empty())
            missing << "  " << entry.path << " (" << entry.reason << "): " << problem << "\n";
    }
    EXPECT_EQ(missing.str(), "");

    // The 3D view: one texture per skin, none for the names that have no 3D view.
    const fs::path bundle = root_ / "content-generated" / "packs" / "textures_bundle";
    EXPECT_TRUE(fs::exists(bundle / "deagleVioletFlame.png"));
    EXPECT_TRUE(fs::exists(bundle / "akimbouziskull.png"));
    EXPECT_FALSE(fs::exists(bundle / "uspGhosts.png")) << "no 3D view, whatever the letter case";
    // addPair returns for stickers before it asks for a 3D texture, so none is expected in the
    // pack either.
    EXPECT_FALSE(fs::exists(bundle / "stickerbigshot_2one.png"));
}

TEST_F(GeneratedFixture, WritesNothingOutsideItsFolderForAnUnsafeKey)
{
    ASSERT_TRUE(ok_);
    // The walk starts at root_, the parent of the output folder, so a file that climbed one level
    // out of the output is found as well as one inside it.
    for (const auto& file : fs::recursive_directory_iterator(root_))
        EXPECT_EQ(file.path().filename().string().find("escape"), std::string::npos) << file.path();
}

// Sheets are read by the engine's sprite library: rectangles from the
// bottom-left corner, sprites in order left to right from the top row down.
TEST_F(GeneratedFixture, SheetsLoadInReadingOrder)
{
    const auto ranks = engine::SpriteLibrary::loadSheet("ranks");
    ASSERT_EQ(ranks.size(), 18u);
    // Because y grows upwards, the top row has the largest y. With three rows of height 100 the
    // sheet is 300 high, the first sprite sits at y = 200 and the seventh at y = 100.
    const float height = static_cast<float>(ranks[0]->texture()->height());
    const auto& first = ranks[0]->rect();
    const auto& seventh = ranks[6]->rect();
    EXPECT_EQ(first.x, 0);
    EXPECT_EQ(first.y, height - first.height) << "the first sprite is the top-left cell";
    EXPECT_EQ(seventh.x, 0);
    EXPECT_EQ(seventh.y, height - 2 * first.height) << "the seventh sprite starts the second row";
    // The second cell starts where the first one ends, so the cells have no gap between them.
    EXPECT_EQ(ranks[1]->rect().x, first.width);

    // A weapon's small-picture sheet lists its skins in catalog order.
    const auto deagle = engine::SpriteLibrary::loadSheet("smallGuns/desert eagle");
    ASSERT_FALSE(deagle.empty());
    // The sheet is named by the weapon key with its space, while the sprite inside carries the
    // shortened picture path that smallPicture builds.
    EXPECT_EQ(deagle[0]->name(), "smallGuns/deagleVioletFlame");
}

TEST(ContentGenerator, ReplacesOnlyAFolderItMade)
{
    const fs::path root = scratch("replace");
    const fs::path foreign = root / "someone-elses";
    fs::create_directories(foreign);
    std::ofstream(foreign / "notes.txt") << "keep me";
    // The folder holds a file but nothing from an earlier run, so the generator must return false
    // and leave the file in place.
    EXPECT_FALSE(ContentGenerator(options(foreign)).run());
    EXPECT_TRUE(fs::exists(foreign / "notes.txt"));

    const fs::path own = root / "generated";
    ASSERT_TRUE(ContentGenerator(options(own)).run());
    // Planted between two runs under a name the generator has no reason to write. Its absence
    // afterwards shows that the second run replaced the folder rather than writing over it.
    std::ofstream(own / "resources" / "stale.png") << "left from an older run";
    ASSERT_TRUE(ContentGenerator(options(own)).run());
    EXPECT_FALSE(fs::exists(own / "resources" / "stale.png"));
    EXPECT_TRUE(fs::exists(own / ".stamp"));
    fs::remove_all(root);
}

// The game's lookup, the content check and the generator build the same
// names from a key pair.
TEST(ContentNames, PicturePathsFollowTheLookupRules)
{
    // A key pair with the two names expected from it: the path of the small picture and the bare
    // name of the 3D texture.
    struct Case {
        const char* gun;
        const char* skin;
        const char* picture;
        const char* texture;
    };
    // "desert eagle" is shortened to "deagle", and spaces and hyphens are dropped while
    // underscores and letter case stay: "big-shot_2 one" becomes "bigshot_2one". For a sticker the
    // picture goes to a folder of its own, but the texture name keeps the "sticker" prefix.
    const Case cases[] = {
        {"desert eagle", "Violet Flame", "smallGuns/deagleVioletFlame", "deagleVioletFlame"},
        {"tec-9", "tie dye", "smallGuns/tec9tiedye", "tec9tiedye"},
        {"akimbo uzi", "skull", "smallGuns/akimbouziskull", "akimbouziskull"},
        {"sticker", "big-shot_2 one", "Stickers/bigshot_2one", "stickerbigshot_2one"},
        {"akr", "Worm", "smallGuns/akrWorm", "akrWorm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExpectedResources::smallPicture(c.gun, c.skin), c.picture);
        EXPECT_EQ(ResourceNames::smallPicture(c.gun, c.skin), c.picture);
        EXPECT_EQ(SmallSkinsController::getSkin(c.gun, c.skin), c.picture);
        EXPECT_EQ(ExpectedResources::skinTextureName(c.gun, c.skin), c.texture);
        EXPECT_EQ(ResourceNames::skinTextureName(c.gun, c.skin), c.texture);
    }
    // One sticker key has two applied names. The first drops spaces and hyphens, the second drops
    // spaces and underscores, so "big-shot_2 one" gives two different files and neither rule can
    // replace the other.
    EXPECT_EQ(ResourceNames::appliedSticker("big-shot_2 one"), "Stickers/Applied/bigshot_2one");
    EXPECT_EQ(ResourceNames::appliedStickerForPainting("big-shot_2 one"), "Stickers/Applied/big-shot2one");
}

} // namespace

// A player tells a knife from a pistol at a glance: each kind's silhouette
// differs from every other's over a good part of the picture.
TEST(WeaponPictures, EveryKindHasASilhouetteOfItsOwn)
{
    std::ifstream in(CONTENTGEN_DESCRIPTION_FILE);
    const nlohmann::json description = nlohmann::json::parse(in);
    TextPainter text(description.at("font").get<std::string>());
    PlaceholderPainter painter(text);
    const auto& kinds = PlaceholderPainter::kWeaponKinds;
    std::vector<Canvas> pictures;
    // Size, label and colour are the same for all pictures, so a difference between two of them
    // comes from the kind.
    for (std::string_view kind : kinds)
        pictures.push_back(painter.weapon(256, 192, "", "sample", {58, 98, 183, 255}, kind));
    // Starting b after a compares each pair once and no picture with itself: three kinds would
    // give 0-1, 0-2 and 1-2.
    for (size_t a = 0; a < pictures.size(); ++a)
        for (size_t b = a + 1; b < pictures.size(); ++b) {
            int differing = 0;
            for (int y = 0; y < 192; ++y)
                for (int x = 0; x < 256; ++x) {
                    const engine::Color32 p = pictures[a].pixel(x, y), q = pictures[b].pixel(x, y);
                    // The conditional covers the whole chain of comparisons, so a pixel adds 1 at
                    // most, however many channels differ. Alpha is not compared.
                    differing += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
                }
            // The picture has 49152 pixels, so more than 1966 of them, about four percent, must
            // differ.
            EXPECT_GT(differing, 256 * 192 / 25) << kinds[a] << " and " << kinds[b] << " look alike";
        }
}

// Every weapon key of the shipped catalog is listed under one of the kinds
// the painter draws, so none falls back to a rifle by mistake.
TEST(WeaponPictures, EveryCatalogWeaponHasAKind)
{
    std::ifstream descriptionFile(CONTENTGEN_DESCRIPTION_FILE);
    // The value is copied out of the parsed document, which is a temporary and is gone after this
    // statement.
    const nlohmann::json kinds = nlohmann::json::parse(descriptionFile).at("weaponKinds");
    std::map<std::string, std::string> kindOf;
    for (const auto& [kind, keys] : kinds.items()) {
        // The group names in the description must match the painter's list exactly, or a weapon
        // would be assigned to a kind that cannot be drawn.
        EXPECT_NE(std::find(std::begin(PlaceholderPainter::kWeaponKinds), std::end(PlaceholderPainter::kWeaponKinds), kind),
                  std::end(PlaceholderPainter::kWeaponKinds))
            << "the painter has no silhouette for \"" << kind << "\"";
        // emplace refuses a key that is already present, which catches a weapon listed under two
        // kinds as well as one repeated within a kind.
        for (const auto& key : keys)
            EXPECT_TRUE(kindOf.emplace(key.get<std::string>(), kind).second) << key << " is listed twice";
    }
    // This is the committed catalog, not the small fixture, so a weapon newly added there needs an
    // entry in weaponKinds too.
    std::ifstream catalogFile(fs::path(CASEROLL_CONTENT_DIR) / "resources" / "InventoryItems.json");
    for (const auto& row : nlohmann::json::parse(catalogFile)) {
        const std::string key = row.at("Key");
        // These four keys are containers, stickers and fragments rather than weapons, so they need
        // no silhouette.
        if (key != "case" && key != "box" && key != "sticker" && key != "fragment") {
            EXPECT_TRUE(kindOf.contains(key)) << "the weapon key \"" << key << "\" has no kind in weaponKinds";
        }
    }
}
