/*
 * Reads the arguments from left to right into a CommandLine and stops at the first bad one with a
 * message. Flags use up one argument, valued options two. Rules about combinations are checked
 * after the loop, so the order of options does not matter. When an option is repeated the last
 * value wins, except for --set, which collects them.
 */
#include "app/runner/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>
#include <cmath>

namespace app {

namespace {
// The options that take a value.
constexpr std::string_view kValued[] = {"--data-dir", "--content",  "--set",        "--scene", "--frames",
                                        "--seconds",  "--scenario", "--screenshot", "--size"};

// Accepts the text only if the whole of it is a number. from_chars stops at the first character it
// cannot use, so "12x" is caught by the end check; empty text, a leading space or plus sign, and
// values out of range come back as errors.
template <class Number>
bool parseNumber(const std::string& text, Number& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}
} // namespace

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error)
{
    CommandLine options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--headless") {
            options.headless = true;
            continue;
        }
        if (option == "--window") {
            options.window = true;
            continue;
        }
        if (option == "--test-content") {
            options.testContent = true;
            continue;
        }
        if (option == "--help" || option == "-h") {
            // Parsing goes on after this, so "--help --fly" still ends with the error about --fly.
            options.help = true;
            continue;
        }
        // Checked before looking for a value, so a trailing "--fly" is reported as unknown, not as
        // lacking a value. A new valued option needs an entry in kValued as well as a branch
        // below; without the branch its value would be consumed and dropped.
        if (std::find(std::begin(kValued), std::end(kValued), option) == std::end(kValued)) {
            error = "unknown option " + option;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = option + " needs a value";
            return std::nullopt;
        }
        // Advancing i here keeps the loop from reading the value as an option. The value is taken
        // as it stands, even when it starts with dashes.
        const std::string& value = args[++i];
        // An empty name would fall back to a default folder or file silently.
        if (value.empty() && (option == "--data-dir" || option == "--content" || option == "--scenario" ||
                              option == "--screenshot")) {
            error = option + " needs a name, got an empty one";
            return std::nullopt;
        }
        if (option == "--data-dir") {
            options.dataDir = value;
        } else if (option == "--content") {
            options.contentDir = value;
        } else if (option == "--set") {
            // The search comes first, so front() is not reached on an empty value. "KEY=" and
            // "A=B=C" pass; "KEY" and "=B" do not.
            if (value.find('=') == std::string::npos || value.front() == '=') {
                error = "--set takes KEY=VALUE, got " + value;
                return std::nullopt;
            }
            options.settings.push_back(value);
        } else if (option == "--scene") {
            options.scene = value;
        } else if (option == "--frames") {
            long frames = 0;
            // Zero is accepted. "-5" parses but is refused by the sign check, and "1.5" fails in
            // parseNumber.
            if (!parseNumber(value, frames) || frames < 0) {
                error = "--frames takes a whole number, got " + value;
                return std::nullopt;
            }
            options.frames = frames;
        } else if (option == "--seconds") {
            float seconds = 0.0f;
            // from_chars also reads "inf" and "nan", and a NaN is not less than zero, so the
            // finite check is what refuses it.
            if (!parseNumber(value, seconds) || seconds < 0.0f || !std::isfinite(seconds)) {
                error = "--seconds takes a number, got " + value;
                return std::nullopt;
            }
            options.seconds = seconds;
        } else if (option == "--scenario") {
            options.scenario = value;
        } else if (option == "--screenshot") {
            options.screenshot = value;
        } else if (option == "--size") {
            options.windowSize = value;
        }
    }
    if (options.headless && (options.window || options.screenshot || options.windowSize)) {
        error = "--headless cannot go with --window, --screenshot or --size";
        return std::nullopt;
    }
    // Without a scenario the game opens a window by default, so there --screenshot needs no
    // --window.
    if (options.scenario && options.screenshot && !options.window) {
        error = "a scenario runs headless: --screenshot needs --window";
        return std::nullopt;
    }
    return options;
}

const char* CommandLine::usage()
{
    // Written by hand and not derived from the parser, so a change to the options must be made
    // here too.
    return "usage: caseroll [options]\n"
           "  --data-dir DIR     persistent data folder (default: $XDG_DATA_HOME/caseroll)\n"
           "  --content DIR      content folder\n"
           "  --set KEY=VALUE    override a setting (may repeat)\n"
           "  --scene NAME       start scene (default: the game's first; a scenario starts with none)\n"
           "  --frames N         run N frames, then quit\n"
           "  --seconds S        run S seconds of game time, then quit\n"
           "  --scenario FILE    play a scenario file, then quit\n"
           "  --screenshot FILE  write the last frame in the window to a PNG, then quit\n"
           "  --size WxH         window size (default 540x960)\n"
           "  --window           play the scenario in the window\n"
           "  --headless         run without a window\n"
           "  --test-content     also find the test scenes and their components (content/test);\n"
           "                     a scenario always does\n";
}

} // namespace app
