/*
 * The tests write small JSON tables into temporary roots, load them through Localization and check
 * the merged texts, the choice of language and what reaches the log. Localization, Preferences and
 * Application keep process-wide state, so the fixture points them at its own folder before a test
 * and resets them afterwards. The configuration has to be in place before Localization::load,
 * because it says which roots are read. A LogCapture is created just ahead of the step whose
 * messages are counted, so earlier lines do not disturb the counts.
 */
#include "engine/services/Application.h"
#include "engine/services/Localization.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

using namespace engine;

namespace {

// Two content roots (committed and generated) in a throw-away folder; the
// application points at them for the length of a test.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Taken before configure runs, since configure builds on this copy and TearDown restores
        // it.
        saved_ = Application::defaultConfig();
        std::random_device entropy;
        // The random number keeps test processes that run at the same time out of each other's
        // folder.
        root_ = std::filesystem::temp_directory_path() / ("caseroll-l10n-" + std::to_string(entropy()));
        configure("English");
        Preferences::instance().close();
    }
    void TearDown() override
    {
        Localization::clear();
        // Closing can still write pending values of an open store, so it comes before the folder
        // is deleted.
        Preferences::instance().close();
        Application::configure(saved_);
        std::filesystem::remove_all(root_);
    }

    // Starts from saved_ on each call, so a test may call it repeatedly and change nothing but the
    // system language.
    void configure(const std::string& systemLanguage)
    {
        Application::Config config = saved_;
        config.contentPath = root_ / "content";
        config.generatedContentPath = root_ / "generated";
        config.persistentDataPath = root_ / "data";
        config.systemLanguage = systemLanguage;
        Application::configure(config);
    }

    // Writes a table into resources/localization/ of a root ("content" or "generated").
    std::filesystem::path writeTable(const std::string& rootName, const std::string& file, const std::string& text)
    {
        auto folder = root_ / rootName / "resources" / "localization";
        // A root exists only once a table is written to it, so a test without generated tables
        // loads with that folder absent.
        std::filesystem::create_directories(folder);
        // The temporary stream closes at the end of the statement, so the whole text is on disk
        // before load reads it.
        std::ofstream(folder / file) << text;
        return folder / file;
    }

    Application::Config saved_;
    std::filesystem::path root_;
};

TEST_F(LocalizationTest, TablesOfEveryRootMergeAndTheFirstDefinitionWins)
{
    // An entry needs three strings. "odd" has two and "num" holds numbers, so both are skipped,
    // while "buy" from the same file is still considered.
    const auto shop = writeTable("content", "shop.json", R"({"buy": ["Buy", "Купить", "Купити"],
                                                               "odd": ["only two", "texts"],
                                                               "num": [1, 2, 3]})");
    const auto general = writeTable("content", "general.json", R"({"Sell For": ["Sell for", "Продать за", "Продати за"],
                                                                     "buy": ["first", "first", "first"]})");
    // The lone brace must cost one error without stopping the other files. The .txt file holds a
    // valid table, but its extension keeps it out.
    writeTable("content", "broken.json", "{");
    writeTable("content", "notes.txt", R"({"txt": ["a", "b", "c"]})");
    writeTable("generated", "made.json", R"({"made": ["Made", "Сделано", "Зроблено"], "Sell For": ["x", "x", "x"]})");

    LogCapture capture;
    Localization::load();

    // Files are read root by root and by name within a root, so general.json
    // comes before shop.json and the committed content before the generated.
    EXPECT_EQ(Localization::text("buy", Localization::Russian), "first");
    EXPECT_EQ(Localization::text("Sell For", Localization::Ukrainian), "Продати за");
    EXPECT_EQ(Localization::text("made", Localization::Russian), "Сделано");
    // A key defined twice is listed once, and "odd", "num" and "txt" leave no trace.
    EXPECT_EQ(Localization::keys(), (std::vector<std::string>{"Sell For", "buy", "made"}));
    EXPECT_TRUE(capture.has(LogLevel::Warning, "The localization key \"buy\" of " + shop.string() +
                                                   " is already defined in " + general.string() +
                                                   "; the first one is kept"));
    EXPECT_TRUE(capture.hasFragment(LogLevel::Warning, "The localization key \"Sell For\" of "));
    // One warning is for "buy" in shop.json and one for "Sell For" in made.json.
    EXPECT_EQ(capture.count(LogLevel::Warning), 2u);
    EXPECT_TRUE(capture.hasFragment(LogLevel::Error, "broken.json is not valid JSON"));
    EXPECT_TRUE(capture.hasFragment(LogLevel::Error, "Skipped the localization key \"odd\""));
    EXPECT_TRUE(capture.hasFragment(LogLevel::Error, "Skipped the localization key \"num\""));
    EXPECT_EQ(capture.count(LogLevel::Error), 3u);
}

TEST_F(LocalizationTest, TextFollowsTheLanguageAndAMissingKeyShowsItselfLoggedOnce)
{
    writeTable("content", "general.json", R"({"buy": ["Buy", "Купить", "Купити"]})");
    Localization::load();

    // 0, 1 and 2 pick the text at that position; 3 and -1 lie outside the table and fall back to
    // the first text.
    const struct {
        int language;
        const char* text;
    } cases[] = {{0, "Buy"}, {1, "Купить"}, {2, "Купити"}, {3, "Buy"}, {-1, "Buy"}};
    for (const auto& c : cases) {
        Localization::setLanguage(c.language);
        EXPECT_EQ(Localization::text("buy"), c.text) << "language " << c.language;
    }

    LogCapture capture;
    EXPECT_EQ(Localization::text("no such key"), "no such key");
    EXPECT_EQ(Localization::text("no such key", Localization::Russian), "no such key");
    EXPECT_FALSE(Localization::has("no such key"));
    // The whole list is compared: neither the second lookup, in another language, nor has adds a
    // line.
    EXPECT_EQ(capture.lines(LogLevel::Warning), std::vector<std::string>{"No localization text for the key \"no such key\""});
}

TEST_F(LocalizationTest, AnUnsetLanguageFollowsTheSystemWithoutBeingStored)
{
    // A stored 0 still beats a Russian system, so 0 must not be read as unset. A stored 5 comes
    // back unchanged from language(), although text() has no such column.
    const struct {
        const char* system;
        int stored; // -100: the preference is unset
        int language;
    } cases[] = {
        {"English", -100, 0}, {"Russian", -100, 1}, {"Ukrainian", -100, 2}, {"German", -100, 0},
        {"Unknown", -100, 0}, {"Russian", 0, 0},    {"English", 2, 2},      {"Ukrainian", 5, 5},
    };
    for (const auto& c : cases) {
        configure(c.system);
        // Removes a language left by an earlier row or test; otherwise the rows marked -100 would
        // not start unset.
        Preferences::instance().deleteAll();
        if (c.stored != -100)
            Localization::setLanguage(c.stored);
        EXPECT_EQ(Localization::language(), c.language) << c.system << ", stored " << c.stored;
        // Checked after language() was called, so it also shows that reading the system's choice
        // does not store it.
        EXPECT_EQ(Preferences::instance().hasKey("language"), c.stored != -100) << c.system;
    }
}

TEST_F(LocalizationTest, TheGameTablesMergeCleanly)
{
    // Built from saved_ rather than the fixture's roots, so the real tables are loaded while the
    // data folder stays temporary.
    Application::Config config = saved_;
    config.contentPath = CASEROLL_CONTENT_DIR;
    config.generatedContentPath = CASEROLL_GENERATED_CONTENT_DIR;
    config.persistentDataPath = root_ / "data";
    Application::configure(config);

    LogCapture capture;
    Localization::load();
    EXPECT_EQ(capture.count(LogLevel::Warning), 0u);
    EXPECT_EQ(capture.count(LogLevel::Error), 0u);
    // A missing key returns itself, so a different text proves that the table was loaded. Without
    // this check, an empty keys() would let the loop below pass with nothing tested.
    for (int language : {0, 1, 2})
        EXPECT_NE(Localization::text("Sell For", language), "Sell For") << language;
    for (const std::string& key : Localization::keys())
        for (int language : {0, 1, 2})
            EXPECT_FALSE(Localization::text(key, language).empty()) << key << " in language " << language;
}

} // namespace
