#pragma once

#include "app/runner/CommandLine.h"

#include <iosfwd>

namespace app {

// Runs the game without a window, as the command line says: boots the
// engine on the content and data folders, registers every library, loads the
// start scene and runs frames, seconds or a scenario. Progress goes to
// `out`, problems to `err`.
class HeadlessRunner {
public:
    // The game's first scene, started when the command line names none.
    static constexpr const char* kFirstScene = "SampleScene";
    // Frames run when the command line asks for no frames, seconds or scenario.
    static constexpr long kDefaultFrames = 10;

    // Returns the exit code: 0 on success, 1 when a scenario failed, 2 for
    // a bad command line, scenario file or start scene.
    static int run(const CommandLine& options, std::ostream& out, std::ostream& err);
};

} // namespace app
