#pragma once

#include "app/runner/CommandLine.h"

#include <iosfwd>

namespace app {

// Runs the game as the command line says: boots the engine on the content
// and data folders, registers every library, starts the item services, loads
// the start scene and runs it in the window (until it is closed, or for
// --frames) or headless (frames, seconds or a scenario). Progress goes to
// `out`, problems to `err`.
class GameRunner {
public:
    // The scene a run starts on when the command line names none (a
    // scenario starts on none): the asset-pack loader, which then opens the
    // main menu.
    static constexpr const char* kFirstScene = "Loader";
    // Frames run when the command line asks for no frames, seconds or scenario.
    static constexpr long kDefaultFrames = 10;

    // Returns the exit code: 0 on success, 1 when a scenario or a screenshot
    // failed, 2 for a bad command line, scenario file or start scene, or
    // when no window could be opened.
    static int run(const CommandLine& options, std::ostream& out, std::ostream& err);
};

} // namespace app
