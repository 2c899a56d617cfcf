/*
 * Holds the process-wide configuration and answers questions about folders, language and screen
 * from it. The state is built from the environment on first use, and configure() then replaces the
 * configuration as a whole. Environment variables are read only while a default configuration is
 * being made, so later changes to them do not reach the stored one.
 */
#include "engine/services/Application.h"

#include "engine/services/Log.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#ifndef CASEROLL_CONTENT_DIR
// Used when the build defines no folder; being relative, it depends on the working directory.
#define CASEROLL_CONTENT_DIR "content"
#endif
#ifndef CASEROLL_GENERATED_CONTENT_DIR
// Empty means that contentRoots() leaves this folder out.
#define CASEROLL_GENERATED_CONTENT_DIR ""
#endif

namespace engine {

namespace {

struct AppState {
    Application::Config config = Application::defaultConfig();
    // Kept outside Config, so configure() does not reset it.
    int targetFrameRate = -1;
};

AppState& state()
{
    static AppState s;
    return s;
}

std::string envOr(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return value && *value ? std::string(value) : fallback;
}

} // namespace

std::string Application::languageFromLocale(const std::string& locale)
{
    // Only the first two bytes choose the language, so "ru_RU.UTF-8" and "ru" both give Russian.
    // The comparison is case-sensitive.
    std::string code = locale.substr(0, 2);
    if (code == "ru")
        return "Russian";
    if (code == "uk")
        return "Ukrainian";
    // "C" and "POSIX" are compared whole, as they are locale names without a language code.
    if (code == "en" || code.empty() || locale == "C" || locale == "POSIX")
        return "English";
    if (code == "de")
        return "German";
    if (code == "fr")
        return "French";
    if (code == "es")
        return "Spanish";
    if (code == "pl")
        return "Polish";
    return "Unknown";
}

Application::Config Application::defaultConfig()
{
    Config config;
    config.contentPath = envOr("CASEROLL_CONTENT", CASEROLL_CONTENT_DIR);
    config.generatedContentPath = envOr("CASEROLL_GENERATED_CONTENT", CASEROLL_GENERATED_CONTENT_DIR);
    std::string dataHome = envOr("XDG_DATA_HOME", "");
    // Without HOME as well, the data goes under the working directory.
    if (dataHome.empty())
        dataHome = envOr("HOME", ".") + "/.local/share";
    config.persistentDataPath = std::filesystem::path(dataHome) / "caseroll";
    // LANGUAGE may hold a list ("uk:en"); the first entry wins.
    std::string locale = envOr("LANGUAGE", envOr("LC_ALL", envOr("LANG", "en")));
    // "uk:en" becomes "uk"; without a colon find() gives npos and the whole string stays.
    locale = locale.substr(0, locale.find(':'));
    config.systemLanguage = languageFromLocale(locale);
    return config;
}

void Application::configure(const Config& config)
{
    // Stored before the folder is made, so the new configuration is in force even if that fails.
    state().config = config;
    // With an error code, create_directories reports failure here instead of throwing a filesystem
    // error. An existing folder is no error.
    std::error_code ec;
    std::filesystem::create_directories(config.persistentDataPath, ec);
    if (ec)
        Log::error("Cannot create the data folder " + config.persistentDataPath.string() + ": " + ec.message());
}

// The reference points into the shared state, so a later configure() changes what it shows; copy
// the path to keep the old value.
const std::filesystem::path& Application::contentPath() { return state().config.contentPath; }
const std::filesystem::path& Application::generatedContentPath() { return state().config.generatedContentPath; }

std::vector<std::filesystem::path> Application::contentRoots()
{
    // Built anew on each call. The order matters, because it is the search order promised to
    // callers.
    std::vector<std::filesystem::path> roots{state().config.contentPath};
    if (!state().config.generatedContentPath.empty())
        roots.push_back(state().config.generatedContentPath);
    roots.insert(roots.end(), state().config.extraContentPaths.begin(), state().config.extraContentPaths.end());
    return roots;
}

const std::filesystem::path& Application::persistentDataPath() { return state().config.persistentDataPath; }
// Returned by value, since the joined path is not stored anywhere.
std::filesystem::path Application::streamingAssetsPath() { return state().config.contentPath / "streaming"; }
const std::string& Application::identifier() { return state().config.identifier; }
const std::string& Application::systemLanguage() { return state().config.systemLanguage; }
int Application::targetFrameRate() { return state().targetFrameRate; }
void Application::setTargetFrameRate(int fps) { state().targetFrameRate = fps; }
int Application::screenWidth() { return state().config.screenWidth; }
int Application::screenHeight() { return state().config.screenHeight; }
int Application::refreshRate() { return state().config.refreshRate; }

void Application::setScreenSize(int width, int height)
{
    // Overwrites the configured size, so a later configure() replaces it again.
    state().config.screenWidth = width;
    state().config.screenHeight = height;
}

} // namespace engine
