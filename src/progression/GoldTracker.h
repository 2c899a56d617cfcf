#pragma once

#include "engine/services/Clock.h"

#include <string>

// The net gold and coins gained per local day: the float preferences "gold"
// and "coins" followed by the day text ("gold2026/1/5"), the score of the
// daily leaderboards. Never touches the balances themselves: each caller
// changes the balance and then reports the same amount here. All static;
// main thread only; each new total is rounded to cents and a non-finite
// amount is logged and ignored; the preferences store saves the change at frame end.
class GoldTracker {
public:
    static void SaveDailyRichedGold(float goldForGive);
    static void SaveDailyRichedCoins(float goldForGive);
    static void TakeAwayDailyRichedGold(float goldForGive);
    static void TakeAwayDailyRichedCoins(float goldForGive);

    // The day text of a date: year "/" month "/" day without leading zeros.
    static std::string FormatDate(const engine::Clock::LocalDate& date);

private:
    static void addToToday(const char* balance, float amount);
};
