/*
 * Turns scenario text into a list of checked steps, so that the player can rely on argument counts
 * and number forms. Each line is split into words by tokenize, looked up in the commands table,
 * checked for its argument count and then handed to argumentFault for the form of its values. That
 * order matters, because argumentFault indexes the arguments without looking at how many there
 * are. The first malformed line ends the parse with a message and no scenario, so a partial list
 * of steps is never returned.
 */
#include "app/runner/Scenario.h"

#include "engine/services/Resources.h"

#include <cmath>
#include <map>
#include <sstream>

namespace app {

namespace {
// Both bounds are inclusive and count the words after the command name.
struct Arity {
    size_t min;
    size_t max;
};

// Every command with the number of arguments it takes.
const std::map<std::string, Arity>& commands()
{
    // For wait-for the count covers the seconds, the repeated command and that command's own
    // arguments: "wait-for 5 expect-no-error" has 2, while "wait-for 5 expect-text Canvas/Counter
    // done" has 4. A command added here also needs a branch in ScenarioPlayer::run.
    static const std::map<std::string, Arity> table{
        {"load", {1, 1}},         {"load-added", {1, 1}},  {"unload", {1, 1}},       {"frames", {1, 1}},
        {"seconds", {1, 1}},      {"click", {1, 1}},       {"type", {2, 2}},         {"expect-text", {2, 2}},
        {"expect-pref", {2, 2}},  {"expect-no-pref", {1, 1}}, {"expect-log", {1, 1}}, {"expect-active", {2, 2}},
        {"expect-scene", {1, 1}}, {"set-pref", {3, 3}},
        {"drag", {5, 5}},         {"screenshot", {1, 1}},
        {"expect-key", {1, 1}},   {"expect-no-key", {1, 1}},
        {"wait-for", {2, 4}},     {"expect-no-error", {0, 0}},
    };
    return table;
}

std::string inQuotes(const std::string& text)
{
    return "\"" + text + "\"";
}

// Declared ahead because waitedFault and argumentFault call each other.
std::optional<std::string> argumentFault(const std::string& command, const std::vector<std::string>& args);

// What is wrong with the expectation that `wait-for` repeats, or none.
std::optional<std::string> waitedFault(const std::vector<std::string>& args)
{
    std::optional<float> seconds = Scenario::number<float>(args[0]);
    // from_chars accepts "nan" and "inf". The negated comparison is true for NaN as well as for
    // zero and negatives, and isfinite rejects infinity, which would give a wait without end.
    if (!seconds || !(*seconds > 0.0f) || !std::isfinite(*seconds))
        return "wait-for takes a positive number of seconds, got " + inQuotes(args[0]);
    const std::string& inner = args[1];
    auto command = commands().find(inner);
    // The prefix keeps out actions such as click, which would otherwise be repeated on each try.
    // It also keeps out wait-for itself, so the mutual recursion ends after one level.
    if (!inner.starts_with("expect-") || command == commands().end())
        return "wait-for repeats an expect- command, got " + inQuotes(inner);
    std::vector<std::string> innerArgs(args.begin() + 2, args.end());
    if (innerArgs.size() < command->second.min || innerArgs.size() > command->second.max)
        return "\"" + inner + "\" takes " + std::to_string(command->second.min) + " argument(s), got " +
               std::to_string(innerArgs.size());
    return argumentFault(inner, innerArgs);
}

// What is wrong with the arguments of a known command with the right
// count, or none. Scene names, paths and texts are checked when they run.
std::optional<std::string> argumentFault(const std::string& command, const std::vector<std::string>& args)
{
    if (command == "frames") {
        // The whole word must be a number: "2.5" stops at the dot and is rejected, and so is a
        // value too large for long. Zero frames are allowed.
        std::optional<long> frames = Scenario::number<long>(args[0]);
        if (!frames || *frames < 0)
            return "not a frame count: " + inQuotes(args[0]);
    } else if (command == "seconds") {
        std::optional<float> seconds = Scenario::number<float>(args[0]);
        if (!seconds || *seconds < 0.0f || !std::isfinite(*seconds))
            return "not a number of seconds: " + inQuotes(args[0]);
    } else if (command == "wait-for") {
        return waitedFault(args);
    } else if (command == "expect-active") {
        if (args[1] != "true" && args[1] != "false")
            return "expect-active takes true or false, got " + inQuotes(args[1]);
    } else if (command == "drag") {
        // These are the start x and y and the distance in x and y, so negative values are valid.
        for (int i = 0; i < 4; ++i) {
            std::optional<float> value = Scenario::number<float>(args[i]);
            if (!value || !std::isfinite(*value))
                return "not a number of pixels: " + inQuotes(args[i]);
        }
        // ScenarioPlayer::drag divides by this count, so zero must not get through.
        std::optional<int> frames = Scenario::number<int>(args[4]);
        if (!frames || *frames < 1)
            return "drag takes at least one frame, got " + inQuotes(args[4]);
    } else if (command == "set-pref") {
        // Only the value of an int or a float has a form to check; a string value is taken as it
        // is.
        if (args[0] == "int" && !Scenario::number<int>(args[2]))
            return "not an int: " + inQuotes(args[2]);
        if (args[0] == "float" && !Scenario::number<float>(args[2]))
            return "not a float: " + inQuotes(args[2]);
        if (args[0] != "int" && args[0] != "float" && args[0] != "string")
            return "set-pref takes int, float or string, got " + inQuotes(args[0]);
    }
    return std::nullopt;
}

// Splits a line into arguments; false (with `error`) on an unclosed quote.
bool tokenize(const std::string& line, std::vector<std::string>& tokens, std::string& error)
{
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string token;
        // A quote opens a quoted argument only at the start of a word; inside a bare word it is an
        // ordinary character.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash makes the next character literal, whichever it is, so \" does not
                // close the argument and \n gives a plain n.
                if (c == '\\' && i < line.size())
                    c = line[i++];
                token += c;
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                token += line[i++];
        }
        // An argument written as "" is kept as an empty word and counts towards the command's
        // arguments.
        tokens.push_back(std::move(token));
    }
    return true;
}
} // namespace

std::optional<Scenario> Scenario::parse(const std::string& text, const std::string& source, std::string& error)
{
    Scenario scenario;
    scenario.source_ = source;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Files with CRLF line ends leave a carriage return here, which would otherwise become
        // part of the last argument.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> tokens;
        std::string reason;
        if (!tokenize(line, tokens, reason)) {
            error = source + ":" + std::to_string(number) + ": " + reason;
            return std::nullopt;
        }
        if (tokens.empty() || tokens.front().starts_with("#"))
            continue;
        auto command = commands().find(tokens.front());
        if (command == commands().end()) {
            error = source + ":" + std::to_string(number) + ": unknown command \"" + tokens.front() + "\"";
            return std::nullopt;
        }
        size_t count = tokens.size() - 1;
        if (count < command->second.min || count > command->second.max) {
            error = source + ":" + std::to_string(number) + ": \"" + tokens.front() + "\" takes " +
                    std::to_string(command->second.min) + " argument(s), got " + std::to_string(count);
            return std::nullopt;
        }
        std::vector<std::string> args(tokens.begin() + 1, tokens.end());
        if (std::optional<std::string> fault = argumentFault(tokens.front(), args)) {
            error = source + ":" + std::to_string(number) + ": " + *fault;
            return std::nullopt;
        }
        Step step;
        step.line = number;
        step.command = tokens.front();
        step.args = std::move(args);
        scenario.steps_.push_back(std::move(step));
    }
    return scenario;
}

// The path also serves as the source name in messages. An empty file is valid and gives a scenario
// without steps.
std::optional<Scenario> Scenario::load(const std::filesystem::path& file, std::string& error)
{
    std::optional<std::string> text = engine::Resources::readFile(file);
    if (!text) {
        error = file.string() + ": cannot read the scenario file";
        return std::nullopt;
    }
    return parse(*text, file.string(), error);
}

} // namespace app
