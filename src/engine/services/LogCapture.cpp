/*
 * Registers a log sink for the object's lifetime and stores a copy of each line. Queries work on
 * copies taken under the object's own mutex, so other threads may log meanwhile.
 */
#include "engine/services/LogCapture.h"

namespace engine {

LogCapture::LogCapture()
{
    // The sink holds `this`, so the object must stay at one address while registered.
    sinkId_ = Log::addSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        // Copied into a string, because the view need not outlive the call.
        entries_.push_back({level, std::string(text)});
    });
}

// removeSink waits for a write in progress, so no sink call can touch the members while they are
// destroyed.
LogCapture::~LogCapture() { Log::removeSink(sinkId_); }

std::vector<LogCapture::Entry> LogCapture::entries() const
{
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::lines(LogLevel level) const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const Entry& e : entries_)
        if (e.level == level)
            out.push_back(e.text);
    return out;
}

bool LogCapture::has(LogLevel level, const std::string& text) const
{
    for (const std::string& line : lines(level))
        if (line == text)
            return true;
    return false;
}

bool LogCapture::hasFragment(LogLevel level, const std::string& fragment) const
{
    for (const std::string& line : lines(level))
        if (line.find(fragment) != std::string::npos)
            return true;
    return false;
}

size_t LogCapture::count(LogLevel level) const { return lines(level).size(); }

void LogCapture::clear()
{
    std::lock_guard lock(mutex_);
    // The sink stays registered, so later lines are still recorded.
    entries_.clear();
}

} // namespace engine
