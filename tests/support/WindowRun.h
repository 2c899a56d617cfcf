#pragma once

#include "engine/platform/PngFile.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>

// One run of the game executable in a window (under the test's virtual X
// server): it plays a scenario with a fresh data folder, inside a folder of
// its own that is also its working folder, so the screenshots the scenario
// names land there. The checks of window tests read those pictures by
// regions and colour families, never exact pixels.
class WindowRun {
public:
    using Image = engine::platform::PngFile::Image;
    using Pixel = std::array<std::uint8_t, 4>;

    // The window's default portrait size, which every screenshot has.
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    // Empties `folder`, runs `executable --window --data-dir data --scenario
    // scenario options` in it and waits for the run to end; the output goes
    // to run.log there.
    static WindowRun play(const std::filesystem::path& executable, const std::filesystem::path& folder,
                          const std::filesystem::path& scenario, const std::string& options = "");

    // True when the run ended by itself with exit code 0.
    bool passed() const;
    // Where to look when it did not.
    std::string failure() const;
    // The screenshot `name` (a file of the run's folder), or none when it was
    // not written or cannot be read.
    std::optional<Image> screenshot(const std::string& name) const;
    // Reads the screenshots "<name>.png" of `names` once, for shot().
    void readShots(std::initializer_list<const char*> names);
    // A screenshot readShots() read. Throws std::runtime_error when it was
    // not written or is not of the window's size.
    const Image& shot(const std::string& name) const;

    // The pixels of the rectangle [left, right) x [bottom, top) (rows from
    // the bottom) that pass `test`.
    static int count(const Image& image, int left, int bottom, int right, int top,
                     const std::function<bool(const Pixel&)>& test);
    // The largest minus the smallest colour channel: 0 for greys.
    static int spread(const Pixel& pixel);

private:
    std::filesystem::path folder_;
    int status_ = -1;
    std::map<std::string, std::optional<Image>> shots_;
};
