/*
 * These tests cover resource paths and lookup, layered settings, web links and locale names. The
 * configuration, the settings and the link opener are process-wide, so a test that changes one
 * puts it back before it ends. Tests that need files build a folder named after the process id and
 * remove it at the end. Where a refusal should be logged, a LogCapture counts the lines.
 */
#include "engine/services/Application.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Resources.h"
#include "engine/services/Settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using namespace engine;

TEST(ResourcesTest, UnsafePathsAreRefused)
{
    // Besides the empty and the absolute path, the refused ones have a dot segment, an empty
    // segment, a backslash or a control character. "a/" counts as ending in an empty segment.
    const struct {
        const char* path;
        bool safe;
    } cases[] = {
        {"smallGuns/ak_redline", true},
        {"InventoryItems", true},
        {"", false},
        {"/etc/passwd", false},
        {"../secret", false},
        {"a/../../b", false},
        {"a/./b", false},
        {"a//b", false},
        {"a/", false},
        {"a\\b", false},
        {"a\nb", false},
        {"a\tb", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Resources::isSafePath(c.path), c.safe) << c.path;
    // The explicit length keeps the null character in the view; built from the bare literal, it
    // would end after "a".
    EXPECT_FALSE(Resources::isSafePath(std::string_view("a\0b", 3)));
}

TEST(ResourcesTest, ResolveTriesExtensionsInOrderAndLogsRefusals)
{
    auto dir = std::filesystem::temp_directory_path() / ("caseroll-res-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "resources" / "cards");
    std::ofstream(dir / "resources" / "cards" / "one.txt") << "text";
    std::ofstream(dir / "resources" / "cards" / "one.json") << "{\"a\": 1}";
    std::ofstream(dir / "resources" / "broken.json") << "{";
    Application::Config config = Application::defaultConfig();
    // Copied before the paths change, so the defaults can be restored below.
    Application::Config saved = config;
    config.contentPath = dir;
    config.persistentDataPath = dir / "data";
    Application::configure(config);

    // Both files exist, so the order of the list decides. In the next check .png is missing and
    // the search moves on to .json.
    EXPECT_EQ(Resources::resolve("cards/one", {".txt", ".json"})->filename(), "one.txt");
    EXPECT_EQ(Resources::resolve("cards/one", {".png", ".json"})->filename(), "one.json");
    EXPECT_EQ((*Resources::loadJson("cards/one"))["a"], 1);
    // A file that is merely absent gives an empty result; this runs before the capture, so it
    // plays no part in the error count.
    EXPECT_FALSE(Resources::resolve("cards/two", {".txt"}));

    LogCapture capture;
    EXPECT_FALSE(Resources::loadText("../resources/cards/one"));
    EXPECT_FALSE(Resources::loadJson("broken"));
    // One error is for the refused path and one for the invalid JSON.
    EXPECT_EQ(capture.count(LogLevel::Error), 2u);

    Application::configure(saved);
    std::filesystem::remove_all(dir);
}

TEST(SettingsTest, LaterLayersWinAndOverridesNeedAKey)
{
    auto dir = std::filesystem::temp_directory_path() / ("caseroll-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "content");
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "content" / "settings.json") << R"({"a": "content", "b": "content", "n": 5, "f": false})";
    std::ofstream(dir / "data" / "settings.json") << R"({"b": "data"})";
    LogCapture capture;
    // Content is read first, then data, then the overrides: "b" goes from "content" to "data" to
    // "cli", while "n" and "f" keep their content values.
    Settings::load(dir / "content", dir / "data", {"a=cli", "=bad", "noequals", "typo=1", "b=cli"});
    EXPECT_EQ(Settings::get("a"), "cli");
    EXPECT_EQ(Settings::get("b"), "cli");
    EXPECT_EQ(Settings::getInt("n", 0), 5);
    // The default is true, so false can only come from the file.
    EXPECT_FALSE(Settings::getBool("f", true));
    EXPECT_EQ(Settings::get("missing", "dflt"), "dflt");
    EXPECT_EQ(Settings::get("typo"), "1") << "an unknown key is set, with a warning";
    // "=bad" has no key, "noequals" has no equals sign and "typo" is in neither file, which makes
    // three; "a" and "b" are known and pass silently.
    EXPECT_EQ(capture.count(LogLevel::Warning), 3u);
    EXPECT_TRUE(capture.hasFragment(LogLevel::Warning, "The setting override \"typo\" names no known setting"));
    Settings::clear();
    std::filesystem::remove_all(dir);
}

TEST(LinkOpenerTest, OnlyPlainWebLinksReachTheOpener)
{
    std::vector<std::string> opened;
    // Replaces the opener, so no browser starts and each accepted link is recorded.
    LinkOpener::setOpener([&](const std::string& url) { opened.push_back(url); });
    EXPECT_TRUE(LinkOpener::openURL("https://store.example/details?id=org.caseroll.game"));
    EXPECT_FALSE(LinkOpener::openURL("file:///etc/passwd"));
    EXPECT_FALSE(LinkOpener::openURL("https://x.example/ --option"));
    EXPECT_FALSE(LinkOpener::openURL("javascript:alert(1)"));
    // The opener holds a reference to the local vector, so it has to be removed before the test
    // returns.
    LinkOpener::setOpener(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/details?id=org.caseroll.game"});
}

TEST(ApplicationTest, LocaleNamesMapToLanguages)
{
    EXPECT_EQ(Application::languageFromLocale("ru_RU.UTF-8"), "Russian");
    EXPECT_EQ(Application::languageFromLocale("uk_UA.UTF-8"), "Ukrainian");
    EXPECT_EQ(Application::languageFromLocale("en_GB.UTF-8"), "English");
    // "C" names no language and falls back to English.
    EXPECT_EQ(Application::languageFromLocale("C"), "English");
}
