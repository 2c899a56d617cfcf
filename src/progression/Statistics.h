#pragma once

#include <optional>
#include <string>
#include <string_view>

// The texts of the profile's statistics: win rate, the percentage rings and
// the counter lines. Numbers are written in the invariant culture.
class Statistics {
public:
    // won / played x 100 rounded to two decimals (ties to even) and "%";
    // "100%" with no match played.
    static std::string winRateText(int won, int played);

    // b / (a + b) x 100, 0 when both are 0.
    static double ringPercent(int a, int b);

    // A percentage with two decimals ("12.50").
    static std::string twoDecimals(double value);

    // The counter preference of a line type "c", "b", "w" or "l".
    static std::optional<std::string> counterKey(std::string_view type);

    // The line of `type` in `language` with the counter, or nothing for an
    // unknown type or language (the text is then left as it was).
    static std::optional<std::string> lineText(std::string_view type, int language, int counter);

    // The shortest invariant text of a number ("12.5", "66.67", "100").
    static std::string shortNumber(double value);
    // The same for a value kept as a float: the shortest text that reads
    // back as that float, so a stored 0.2 shows as "0.2".
    static std::string shortNumber(float value);
};
