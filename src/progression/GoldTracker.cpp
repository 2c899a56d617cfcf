/*
 * Keeps a net total per day and balance in the preferences. The four public changes share
 * addToToday, with withdrawals passed as negative amounts, so a day's total can fall below zero.
 */
#include "progression/GoldTracker.h"

#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "progression/Money.h"

#include <cmath>

void GoldTracker::SaveDailyRichedGold(float goldForGive) { addToToday("gold", goldForGive); }

void GoldTracker::SaveDailyRichedCoins(float goldForGive) { addToToday("coins", goldForGive); }

void GoldTracker::TakeAwayDailyRichedGold(float goldForGive) { addToToday("gold", -goldForGive); }

void GoldTracker::TakeAwayDailyRichedCoins(float goldForGive) { addToToday("coins", -goldForGive); }

std::string GoldTracker::FormatDate(const engine::Clock::LocalDate& date) { return engine::Clock::dayText(date); }

void GoldTracker::addToToday(const char* balance, float amount)
{
    if (!std::isfinite(amount)) {
        engine::Log::error(std::string("A day total of ") + balance + " that is not a number was ignored");
        return;
    }
    // The key contains the day, so the first change of a new day finds no value and starts from 0.
    std::string key = balance + engine::Clock::dayText();
    engine::Preferences& preferences = engine::Preferences::instance();
    // Rounding the sum in double stops float residue from building up: three additions of 0.1 give
    // 0.3.
    double total = Money::roundCents(double(preferences.getFloat(key, 0.0f)) + Money::roundCents(amount));
    preferences.setFloat(key, float(total));
}
