// The content check: every resource that the game asks for by path resolves
// in the content roots (the committed content, then the generated content).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/ExpectedResources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "engine/services/Application.h"
#include "engine/services/Resources.h"
#ifdef CONTENT_CHECK_WITH_REGISTRATION
#include "app/registration/Registration.h"
#endif
#ifdef CONTENT_CHECK_WITH_ENGINE_PLATFORM
#include "engine/render/RenderToolkit.h"
#endif

namespace fs = std::filesystem;

namespace {

// Points the engine at the real content roots before each test and shares one way to report
// failures. The tests differ in how they fill an ExpectedResources list; the verdict on an entry
// comes from ExpectedResources::problem.
class ContentCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Application::Config config;
        config.contentPath = CASEROLL_CONTENT_DIR;
        config.generatedContentPath = CASEROLL_GENERATED_CONTENT_DIR;
        config.persistentDataPath = fs::temp_directory_path() / "caseroll-content-check";
        engine::Application::configure(config);
        // The roots have just been set, so sprites loaded earlier under other roots must not
        // answer for these.
        engine::SpriteLibrary::clearCache();
    }

    // Fails naming every entry that does not resolve, with where it came from.
    static void expectAllResolve(const ExpectedResources& expected)
    {
        // The problems are gathered first and reported in one expectation, so a single run names
        // all missing resources instead of stopping at the first.
        std::ostringstream missing;
        int count = 0;
        for (const auto& entry : expected.entries())
            if (const std::string problem = ExpectedResources::problem(entry); !problem.empty()) {
                missing << "  \"" << entry.path << "\" (" << entry.reason << "): " << problem << "\n";
                ++count;
            }
        EXPECT_EQ(count, 0) << count << " of " << expected.entries().size() << " resources do not resolve:\n"
                            << missing.str();
    }
};

TEST_F(ContentCheck, FixedResourcesOfTheGameResolve)
{
    ExpectedResources expected;
    expected.addFixed();
    expectAllResolve(expected);
}

TEST_F(ContentCheck, EveryCatalogRowFindsItsPictures)
{
    const auto catalog = engine::Resources::loadJson("InventoryItems");
    // FAIL leaves the test here, which keeps the dereferences of catalog below from running on an
    // empty result.
    if (!catalog)
        FAIL() << "no catalog text \"InventoryItems\" in the content";
    // addCatalog walks the rows by index, so anything but an array would make its row numbers
    // meaningless.
    ASSERT_TRUE(catalog->is_array()) << "the catalog text is not a JSON array";
    ExpectedResources expected;
    expected.addCatalog(*catalog);
    // A malformed row is a failure but not a stop: the resources of the readable rows are still
    // checked afterwards.
    for (const auto& row : expected.malformedRows())
        ADD_FAILURE() << "malformed catalog " << row;
    expectAllResolve(expected);
}

// Indexes start at 0, so with 12 sprites 11 is the last valid cell and 12 is refused. "icons#-1"
// has a non-digit after the hash, so the whole text is taken as a file name and the answer is "no
// file" rather than a sprite count.
TEST_F(ContentCheck, ASheetCellResolvesOnlyInsideItsSheet)
{
    // The generated sheet "icons" holds 12 avatars.
    const std::pair<const char*, const char*> cases[] = {
        {"icons#0", ""},
        {"icons#11", ""},
        {"icons#12", "the sheet has 12 sprites"},
        {"icons#-1", "no file"},
        {"noSuchSheet#0", "no picture"},
    };
    for (const auto& [path, problem] : cases) {
        // The sprite minimum is left out because a SceneAsset entry is judged by its own index,
        // not by a minimum.
        const ExpectedResources::Entry entry{ExpectedResources::Kind::SceneAsset, path, "a test"};
        EXPECT_EQ(ExpectedResources::problem(entry), problem) << path;
    }
}

TEST_F(ContentCheck, TheScenesTheGameLoadsByNameExist)
{
    // The loader (the first scene), the main menu it opens, the roulette and
    // the inspection.
    for (const char* name : {"Loader", "SampleScene", "Roulete", "Gunreview"})
        EXPECT_TRUE(fs::is_regular_file(fs::path(CASEROLL_CONTENT_DIR) / "scenes" / (std::string(name) + ".json")))
            << "no scene \"" << name << "\" in the content";
}

TEST_F(ContentCheck, EveryAssetOfTheScenesResolves)
{
    auto& registry = engine::ComponentRegistry::instance();
#ifdef CONTENT_CHECK_WITH_REGISTRATION
    // Registration has to come before addScene, which looks up each component type here to learn
    // which fields hold assets.
    app::Registration::registerComponents(registry);
#endif
#ifdef CONTENT_CHECK_WITH_ENGINE_PLATFORM
    engine::RenderToolkit::registerComponents(registry);
#endif
    ExpectedResources expected;
    int files = 0;
    for (const char* folder : {"scenes", "prefabs"}) {
        const fs::path dir = fs::path(CASEROLL_CONTENT_DIR) / folder;
        if (!fs::is_directory(dir)) {
            // A missing folder fails the test, yet the other folder is still read.
            ADD_FAILURE() << "no folder " << dir;
            continue;
        }
        for (const auto& file : fs::recursive_directory_iterator(dir)) {
            if (file.path().extension() != ".json")
                continue;
            std::ifstream in(file.path());
            // With exceptions turned off, bad JSON gives a discarded value, so one broken file is
            // reported by name and the loop goes on to the next.
            const auto scene = nlohmann::json::parse(in, nullptr, false);
            if (scene.is_discarded()) {
                ADD_FAILURE() << file.path() << " is not valid JSON";
                continue;
            }
            // The path relative to the content root becomes the start of each reason, so a failure
            // reads like "scenes/Loader.json: object: type.field".
            expected.addScene(scene, fs::relative(file.path(), CASEROLL_CONTENT_DIR).string(), registry);
            ++files;
        }
    }
    // With no files the list would be empty and expectAllResolve would pass without having checked
    // anything.
    if (files == 0)
        FAIL() << "no scene or prefab files in the content";
    // Unregistered types give a note, not a failure, because which types are known depends on the
    // two build switches above.
    for (const auto& type : expected.uninspectedTypes())
        std::cout << "[ note ] component type " << type << " is not registered here; its fields are not checked\n";
    expectAllResolve(expected);
}

// The card bottoms in sheet order carry the rarity colours from "c" up to "a";
// each picture's bottom rim is drawn in its colour. The common card is grey,
// not the rarity's white, so the white text on it stays legible.
TEST_F(ContentCheck, RaritySheetHoldsTheCardBottomsInRarityOrder)
{
    const auto sprites = engine::SpriteLibrary::loadSheet("rarity");
    const engine::Color32 colours[] = {{0x6E, 0x76, 0x81, 255}, {0x40, 0x94, 0xC3, 255}, {0x3A, 0x62, 0xB7, 255},
                                       {0x8C, 0x37, 0xB6, 255}, {0xC2, 0x40, 0xA0, 255}, {0xCE, 0x47, 0x4D, 255}};
    // The loop indexes colours by sprite number, so a sheet with more than six sprites must stop
    // the test before it reads past the array.
    ASSERT_EQ(sprites.size(), 6u);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const auto& rect = sprites[i]->rect();
        // Sampled in the middle of the cell's width and five pixels above its lower edge, since
        // rectangles are measured from the bottom-left corner. Adding rect.x and rect.y turns the
        // position in the cell into one in the whole sheet.
        const auto rim = sprites[i]->texture()->getPixel(static_cast<int>(rect.x + rect.width / 2), static_cast<int>(rect.y + 5));
        EXPECT_EQ(rim, colours[i]) << "sheet sprite " << i;
    }
    const auto caseBottom = engine::SpriteLibrary::loadSprite("case_bottom");
    ASSERT_TRUE(caseBottom);
    EXPECT_EQ(caseBottom->texture()->getPixel(caseBottom->texture()->width() / 2, 5),
              (engine::Color32{0xF1, 0xB5, 0x53, 255}));
}

// A sticker picture differs from each of its mirror images and turns, so a
// wrong flip or angle in the sticker painting shows on the weapon.
TEST_F(ContentCheck, StickerPicturesShowFlipsAndTurns)
{
    const auto file = engine::Resources::resolve("Stickers/9livesswap", {".png"});
    ASSERT_TRUE(file);
    const auto sticker = engine::Texture::loadPng(*file);
    ASSERT_TRUE(sticker);
    const int n = sticker->width();
    // The transforms swap x and y within one side length n, so a picture that is not square would
    // be read outside its bounds.
    ASSERT_EQ(sticker->height(), n) << "stickers are square";
    // The two functions take a pixel and the side length and give the column and row to compare it
    // with. Lambdas without captures convert to these plain function pointers.
    struct Transform {
        const char* name;
        int (*x)(int, int, int);
        int (*y)(int, int, int);
    };
    // For n = 256 the pixel (10, 20) is compared with (245, 20) for the horizontal flip, (10, 235)
    // for the vertical one, (20, 245) for the quarter turn and (245, 235) for the half turn.
    const Transform transforms[] = {
        {"horizontal flip", [](int x, int, int n) { return n - 1 - x; }, [](int, int y, int) { return y; }},
        {"vertical flip", [](int x, int, int) { return x; }, [](int, int y, int n) { return n - 1 - y; }},
        {"quarter turn", [](int, int y, int) { return y; }, [](int x, int, int n) { return n - 1 - x; }},
        {"half turn", [](int x, int, int n) { return n - 1 - x; }, [](int, int y, int n) { return n - 1 - y; }},
    };
    for (const auto& transform : transforms) {
        int differing = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                if (sticker->getPixel(x, y) != sticker->getPixel(transform.x(x, y, n), transform.y(x, y, n)))
                    ++differing;
        // More than a fiftieth of the pixels must differ: for a side of 100 that is over 200 of
        // 10000, so a few stray pixels do not count as a visible difference.
        EXPECT_GT(differing, n * n / 50) << transform.name << " looks like the sticker itself";
    }
}

} // namespace
