#pragma once

#include <string>

// The stored play time "TotalGameTime" (seconds) as the profile shows it, and
// the three-minute mark the interstitial ads wait for.
class PlayTime {
public:
    // "<color=#9F9F9F>Total time in game: </color>2 hour(s) 3 minute(s)" for
    // 7,380 s; Russian for language 1, Ukrainian for 2, English otherwise.
    static std::string format(double totalSeconds, int language);

    // True from 180 s on.
    static bool reachedThreeMinutes(double totalSeconds);
};
