/*
 * Runs the game's executable in a window through the shell and lets a test judge the exit status
 * and the screenshots. play blocks until the game ends; readShots then loads pictures from the
 * run's folder, and shot hands them out for count and spread to measure.
 */
#include "support/WindowRun.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <sys/wait.h>

namespace fs = std::filesystem;

WindowRun WindowRun::play(const fs::path& executable, const fs::path& folder, const fs::path& scenario,
                          const std::string& options)
{
    WindowRun run;
    run.folder_ = folder;
    // Whatever the folder held before is deleted, so old screenshots cannot pass for new ones.
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    // The command changes into the folder first, so relative paths to the executable or scenario
    // would be resolved from there.
    const std::string command = "cd \"" + folder.string() + "\" && \"" + executable.string() +
                                "\" --window --data-dir data --scenario \"" + scenario.string() + "\" " + options +
                                " > run.log 2>&1";
    run.status_ = std::system(command.c_str());
    return run;
}

// std::system returns a wait status, which has to be decoded before it can be compared with 0.
bool WindowRun::passed() const { return WIFEXITED(status_) && WEXITSTATUS(status_) == 0; }

std::string WindowRun::failure() const { return "the game's run in the window failed; see " + (folder_ / "run.log").string(); }

std::optional<WindowRun::Image> WindowRun::screenshot(const std::string& name) const
{
    return engine::platform::PngFile::read(folder_ / name);
}

void WindowRun::readShots(std::initializer_list<const char*> names)
{
    // A picture that could not be read is stored as an empty optional and is reported only when
    // shot asks for it.
    for (const char* name : names)
        shots_[name] = screenshot(std::string(name) + ".png");
}

const WindowRun::Image& WindowRun::shot(const std::string& name) const
{
    auto found = shots_.find(name);
    if (found == shots_.end() || !found->second || found->second->width != kWidth || found->second->height != kHeight)
        throw std::runtime_error("no screenshot " + name + " of the window's size");
    return *found->second;
}

int WindowRun::count(const Image& image, int left, int bottom, int right, int top,
                     const std::function<bool(const Pixel&)>& test)
{
    // right and top are exclusive: left 0, bottom 0, right 10, top 5 covers 50 pixels.
    int found = 0;
    for (int y = bottom; y < top; ++y)
        for (int x = left; x < right; ++x)
            found += test(image.at(x, y)) ? 1 : 0;
    return found;
}

// Grey gives 0, and (200, 180, 150) gives 50.
int WindowRun::spread(const Pixel& pixel)
{
    return std::max({pixel[0], pixel[1], pixel[2]}) - std::min({pixel[0], pixel[1], pixel[2]});
}
