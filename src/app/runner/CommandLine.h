#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The executable's options.
//
//   --data-dir DIR     persistent data folder (default: the XDG data folder)
//   --content DIR      content folder (default: the build's content folder)
//   --set KEY=VALUE    a settings override; may repeat
//   --scene NAME       start scene (default: GameRunner::kFirstScene; a
//                      scenario starts with no scene and loads its own)
//   --frames N         run N frames, then quit
//   --seconds S        run S seconds of game time, then quit
//   --scenario FILE    play a scenario file, then quit (exit 1 when it fails)
//   --screenshot FILE  in the window: write the last frame to a PNG, then quit
//   --size WxH         window size (default 540x960)
//   --window           play the scenario in the window (scenarios run headless
//                      unless asked)
//   --headless         run without a window
//   --test-content     also find the test scenes (content/test) and register
//                      their components; a scenario always does
//   --help             print the options
struct CommandLine {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    std::vector<std::string> settings;
    std::optional<std::string> scene;
    std::optional<long> frames;
    std::optional<float> seconds;
    std::optional<std::filesystem::path> scenario;
    std::optional<std::filesystem::path> screenshot;
    // Checked by the window when it opens.
    std::optional<std::string> windowSize;
    bool window = false;
    bool headless = false;
    bool testContent = false;
    bool help = false;

    // Parses argv[1..]; on a bad option returns none and sets `error`
    // ("unknown option --fly", "--frames needs a value"). An empty folder or
    // file name is refused rather than read as the default.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};

} // namespace app
