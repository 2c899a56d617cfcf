#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The game's log. Every line goes to every registered sink; with no sink
// registered besides the default, lines go to standard error. Safe to call
// from any thread: sinks are called under one lock, in the order written.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // Adds a sink and returns its id for removeSink. The sink must not log.
    static int addSink(Sink sink);
    static void removeSink(int id);

    // Turns the standard-error sink off or on (tests and quiet runs).
    static void setEchoToStderr(bool on);

    static const char* levelName(LogLevel level);
};

} // namespace engine
