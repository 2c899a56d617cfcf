/*
 * Sends each line to standard error, if echo is on, and then to the registered sinks. One mutex is
 * held throughout a write and also guards registration, so a sink must not add or remove sinks
 * from inside its call.
 */
#include "engine/services/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    // Ids only count up, so a removed sink's id is not handed out again.
    int nextId = 1;
    bool echo = true;
};

LogState& state()
{
    static LogState s;
    return s;
}

} // namespace

const char* Log::levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    // Reached only by a value cast from outside the enumerators.
    return "?";
}

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text)
{
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // A string_view need not end in a null character, so the length is passed along.
    if (s.echo)
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
    // The map is ordered by id, so sinks run in the order they were added.
    for (auto& [id, sink] : s.sinks)
        sink(level, text);
}

int Log::addSink(Sink sink)
{
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id)
{
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // An unknown id is ignored. Once this returns, the removed sink is no longer running.
    s.sinks.erase(id);
}

void Log::setEchoToStderr(bool on)
{
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

} // namespace engine
