#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Where the game runs: its folders, identity and the device facts that a
// desktop stands in for. Configured once at start-up (by the executable or a
// test) before anything asks.
class Application {
public:
    struct Config {
        // Read-only content: scenes, resources/, streaming/, settings.json.
        std::filesystem::path contentPath;
        // Content made by the build (placeholder art, sounds, the skin-texture
        // pack), searched after contentPath; may be empty.
        std::filesystem::path generatedContentPath;
        // Further content searched after those two, such as the test content
        // (content/test) that tests and scenarios add; empty for the game.
        std::vector<std::filesystem::path> extraContentPaths;
        // Writable per-player folder (save file, preferences, local database).
        std::filesystem::path persistentDataPath;
        std::string identifier = "org.caseroll.game";
        // The device's language as a name ("English", "Russian", "Ukrainian", ...).
        std::string systemLanguage = "English";
        int screenWidth = 540;
        int screenHeight = 960;
        int refreshRate = 60;
    };

    // Replaces the configuration; creates persistentDataPath when missing.
    static void configure(const Config& config);

    // The default configuration: content from the build's content folder (or
    // CASEROLL_CONTENT), generated content from the build tree (or
    // CASEROLL_GENERATED_CONTENT), data from $XDG_DATA_HOME/caseroll (or
    // ~/.local/share/caseroll), language from $LANGUAGE / $LC_ALL / $LANG.
    static Config defaultConfig();

    static const std::filesystem::path& contentPath();
    static const std::filesystem::path& generatedContentPath();
    // The content folders in search order: contentPath, then
    // generatedContentPath when it is set, then extraContentPaths.
    static std::vector<std::filesystem::path> contentRoots();
    static const std::filesystem::path& persistentDataPath();
    // contentPath()/"streaming".
    static std::filesystem::path streamingAssetsPath();
    static const std::string& identifier();
    static const std::string& systemLanguage();

    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static int screenWidth();
    static int screenHeight();
    static int refreshRate();
    static void setScreenSize(int width, int height);

    // Maps a locale name such as "ru_RU.UTF-8" to a language name.
    static std::string languageFromLocale(const std::string& locale);
};

} // namespace engine
