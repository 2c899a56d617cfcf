#pragma once

#include "engine/services/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Records every log line written while it is alive (for tests).
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> entries() const;
    // Lines of one level, in order.
    std::vector<std::string> lines(LogLevel level) const;
    // True when some line of this level is exactly `text`.
    bool has(LogLevel level, const std::string& text) const;
    // True when some line of this level contains `fragment`.
    bool hasFragment(LogLevel level, const std::string& fragment) const;
    size_t count(LogLevel level) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    int sinkId_;
};

} // namespace engine
