/*
 * Formats play time for display and tests it against a fixed mark, both from a total in seconds.
 */
#include "progression/PlayTime.h"

#include <cmath>

std::string PlayTime::format(double totalSeconds, int language)
{
    double minutes = totalSeconds / 60.0;
    // Both casts drop fractions: 7,380 s is 123 minutes, 2.05 hours shown as 2, with remainder 3.
    // 59 s shows 0 minutes.
    long long hours = (long long)(minutes / 60.0);
    long long rest = (long long)std::fmod(minutes, 60.0);
    std::string h = std::to_string(hours), m = std::to_string(rest);
    if (language == 2)
        return "<color=#9F9F9F>Загальний час у грі: </color>" + h + " годин(-и) " + m + " хвилин(-и)";
    if (language == 1)
        return "<color=#9F9F9F>Общее время в игре: </color>" + h + " час(-а) " + m + " минут(-ы)";
    return "<color=#9F9F9F>Total time in game: </color>" + h + " hour(s) " + m + " minute(s)";
}

bool PlayTime::reachedThreeMinutes(double totalSeconds) { return totalSeconds / 60.0 >= 3.0; }
