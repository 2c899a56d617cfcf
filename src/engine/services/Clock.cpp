/*
 * Answers time queries from the system clock or from a pinned value, and turns them into ticks,
 * local dates and day texts. The pin, the zone offset and the last truetime share one state behind
 * one mutex. That mutex is not recursive, so a method that builds on another reading takes that
 * reading before it locks.
 */
#include "engine/services/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {

namespace {

struct ClockState {
    std::mutex mutex;
    std::optional<int64_t> pinnedMillis;
    std::optional<int> offsetMinutes;
    // The largest value newTruetime has handed out; 0 until the first call.
    int64_t lastTruetime = 0;
};

ClockState& state()
{
    // Built on first use, so the clock also works during static initialisation of other files.
    static ClockState s;
    return s;
}

int64_t realUnixMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

int64_t Clock::unixMillis()
{
    ClockState& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (s.pinnedMillis)
            return *s.pinnedMillis;
    }
    return realUnixMicros() / 1000;
}

int64_t Clock::utcTicks()
{
    ClockState& s = state();
    {
        std::lock_guard lock(s.mutex);
        // One millisecond is 10,000 ticks: a pin of 1000 gives 10,000,000 ticks past the unix
        // epoch.
        if (s.pinnedMillis)
            return *s.pinnedMillis * 10'000 + kUnixEpochTicks;
    }
    return realUnixMicros() * 10 + kUnixEpochTicks;
}

int64_t Clock::newTruetime()
{
    // Taken before the lock below, because utcTicks locks the same mutex.
    int64_t now = utcTicks();
    ClockState& s = state();
    std::lock_guard lock(s.mutex);
    // Covers two calls within one tick and a clock set back: with 500 handed out last, a reading
    // of 500 or 490 gives 501.
    if (now <= s.lastTruetime)
        now = s.lastTruetime + 1;
    s.lastTruetime = now;
    return now;
}

namespace {
std::tm localParts()
{
    // unixMillis locks the state itself, so it must run before the lock below.
    int64_t millis = Clock::unixMillis();
    std::optional<int> offset;
    {
        ClockState& s = state();
        std::lock_guard lock(s.mutex);
        offset = s.offsetMinutes;
    }
    std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm parts{};
    if (offset) {
        // Shifting the time and then splitting it as UTC gives the local parts: an offset of 120
        // adds 7200 seconds.
        seconds += static_cast<std::time_t>(*offset) * 60;
        gmtime_r(&seconds, &parts);
    } else {
        localtime_r(&seconds, &parts);
    }
    return parts;
}
} // namespace

Clock::LocalDate Clock::localDate()
{
    std::tm parts = localParts();
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 0 become 2026 and 1.
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

int Clock::localSecondsOfDay()
{
    std::tm parts = localParts();
    return parts.tm_hour * 3600 + parts.tm_min * 60 + parts.tm_sec;
}

std::string Clock::dayText() { return dayText(localDate()); }

std::string Clock::dayText(const LocalDate& date)
{
    return std::to_string(date.year) + "/" + std::to_string(date.month) + "/" + std::to_string(date.day);
}

void Clock::pinUnixMillis(std::optional<int64_t> millis)
{
    ClockState& s = state();
    std::lock_guard lock(s.mutex);
    s.pinnedMillis = millis;
}

void Clock::advanceMillis(int64_t millis)
{
    ClockState& s = state();
    std::lock_guard lock(s.mutex);
    // Without a pin there is nothing to move, and the call has no effect.
    if (s.pinnedMillis)
        *s.pinnedMillis += millis;
}

void Clock::setUtcOffsetMinutes(std::optional<int> minutes)
{
    ClockState& s = state();
    std::lock_guard lock(s.mutex);
    s.offsetMinutes = minutes;
}

} // namespace engine
