#pragma once

#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace app {

// A scripted headless session: one command per line (docs/scenario-format.md).
//
//     # comments and blank lines are skipped
//     load test_core_basic
//     click Canvas/Counter
//     frames 2
//     expect-text Canvas/Counter "clicks: 1"
//
// Arguments are separated by spaces; an argument in double quotes may hold
// spaces, \" and \\.
class Scenario {
public:
    struct Step {
        int line = 0;
        std::string command;
        std::vector<std::string> args;
    };

    // Parses `text`; on a malformed line returns none and sets `error` to
    // "<source>:<line>: <reason>". Commands, their argument counts and the
    // form of numbers, flags and preference types are checked here, so a
    // scenario never fails half-way for a typo.
    static std::optional<Scenario> parse(const std::string& text, const std::string& source, std::string& error);
    // Reads and parses a file; an unreadable file is an error too.
    static std::optional<Scenario> load(const std::filesystem::path& file, std::string& error);

    // The whole of `text` as a number in the invariant form ("0.5"), or none.
    template <class Number>
    static std::optional<Number> number(const std::string& text)
    {
        Number value{};
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return value;
    }

    const std::string& source() const { return source_; }
    const std::vector<Step>& steps() const { return steps_; }

private:
    std::string source_;
    std::vector<Step> steps_;
};

} // namespace app
