#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The calendar clock: UTC time in ticks and the local date. Tests can pin it.
//
// A tick is 100 ns; tick 0 is midnight, 1 January of year 1, UTC, so
// ticks = unix seconds * 10^7 + 621,355,968,000,000,000.
class Clock {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    // The current UTC time in ticks.
    static int64_t utcTicks();

    // A `truetime` for a new item: the current UTC ticks, but always larger
    // than every value this function returned before in this process.
    static int64_t newTruetime();

    // The current time as unix milliseconds (pinned in tests).
    static int64_t unixMillis();

    struct LocalDate {
        int year;
        int month; // 1..12
        int day;   // 1..31
    };

    // The local date, in the system time zone (or the zone set for tests).
    static LocalDate localDate();

    // Seconds since local midnight (same zone as localDate), 0..86399.
    static int localSecondsOfDay();
    // The day text: year "/" month "/" day without leading zeros ("2026/1/5").
    static std::string dayText();
    static std::string dayText(const LocalDate& date);

    // Tests: pin the clock at a unix time in milliseconds, or release it
    // (std::nullopt). While pinned, time moves only through advanceMillis.
    static void pinUnixMillis(std::optional<int64_t> millis);
    static void advanceMillis(int64_t millis);

    // Tests: compute the local date with this fixed offset from UTC in
    // minutes instead of the system time zone; std::nullopt restores it.
    static void setUtcOffsetMinutes(std::optional<int> minutes);
};

} // namespace engine
