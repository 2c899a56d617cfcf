/*
 * Formats profile statistics as text and maps one-letter line types to their preference key and
 * translated label. Numbers go through std::to_chars, which ignores the locale, so the decimal
 * separator is a point in each language. counterKey and lineText share one table through findLine,
 * so a new line type needs just a new row.
 */
#include "progression/Statistics.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

struct Line {
    std::string_view type;
    std::string_view key;
    // Indexed by language: 0 English, 1 Russian, 2 Ukrainian. Each opens a color tag that lineText
    // closes after the counter.
    std::array<std::string_view, 3> prefixes;
};

constexpr std::array<Line, 4> kLines{{
    {"c", "cases_opened",
     {"Cases Opened:  <color=#2C92E4>", "Открыто кейсов:  <color=#2C92E4>", "Відкрито кейсів:  <color=#2C92E4>"}},
    {"b", "boxes_opened",
     {"Boxes Opened:  <color=#FFAC19>", "Открыто боксов:  <color=#FFAC19>", "Відкрио боксів:  <color=#FFAC19>"}},
    {"w", "matches_won",
     {"Simulations won:  <color=#2C92E4>", "Симуляций выиграно:  <color=#2C92E4>",
      "Симуляцій виграно:  <color=#2C92E4>"}},
    {"l", "matches_lost",
     {"Simulations lost:  <color=#FFAC19>", "Симуляций проиграно:  <color=#FFAC19>",
      "Симуляцій програно:  <color=#FFAC19>"}},
}};

const Line* findLine(std::string_view type)
{
    for (const Line& line : kLines)
        if (line.type == type)
            return &line;
    return nullptr;
}

} // namespace

std::string Statistics::shortNumber(double value)
{
    std::array<char, 64> buffer{};
    // Without a format argument to_chars picks the shortest text that reads back as the same
    // value. It writes no terminating zero, so the string is built from the end pointer.
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string Statistics::shortNumber(float value)
{
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string Statistics::twoDecimals(double value)
{
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
    return std::string(buffer.data(), result.ptr);
}

std::string Statistics::winRateText(int won, int played)
{
    if (played == 0)
        return "100%";
    double rate = double(won) / double(played) * 100.0;
    // 2 won of 3 gives 66.666..., scaled to 6666.67, rounded to 6667 and shown as "66.67%". 7 of 8
    // shows as "87.5%", without a padded zero.
    double rounded = std::nearbyint(rate * 100.0) / 100.0;
    return shortNumber(rounded) + "%";
}

double Statistics::ringPercent(int a, int b)
{
    // Added as doubles, since two large int counters could overflow. a = 3 and b = 1 give 25.
    double sum = double(a) + double(b);
    return sum == 0.0 ? 0.0 : double(b) / sum * 100.0;
}

std::optional<std::string> Statistics::counterKey(std::string_view type)
{
    const Line* line = findLine(type);
    if (!line)
        return std::nullopt;
    return std::string(line->key);
}

std::optional<std::string> Statistics::lineText(std::string_view type, int language, int counter)
{
    const Line* line = findLine(type);
    // The language must be checked before it indexes prefixes, which has three entries.
    if (!line || language < 0 || language > 2)
        return std::nullopt;
    return std::string(line->prefixes[size_t(language)]) + std::to_string(counter) + "</color>";
}
