/*
 * Changes balances held as floats in the preferences, doing the arithmetic in double and rounding
 * before storing. Earning and spending also pass the same rounded amount to GoldTracker, so
 * balance and day total move together.
 */
#include "progression/Money.h"

#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "progression/GoldTracker.h"

#include <cmath>

double Money::roundCents(double amount) { return std::round(amount * 100.0) / 100.0; }

double Money::roundTenthsToEven(double amount)
{
    // Through the decimal text so that 0.25 and 33.25 are ties, as written.
    double scaled = amount * 10.0;
    double nearest = std::nearbyint(scaled);
    // The tolerance catches ties that binary multiplication moved slightly off one half. 0.25
    // scales to 2.5, and the even 2 below gives 0.2; 0.75 scales to 7.5, and the odd 7 moves up to
    // 0.8.
    if (std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) < 1e-9) {
        double down = std::floor(scaled);
        nearest = std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
    }
    return nearest / 10.0;
}

// Returns the rounded change, not the new balance, so that the callers can report it.
double Money::add(const std::string& key, double amount)
{
    if (!std::isfinite(amount)) {
        engine::Log::error("A change of " + key + " that is not a number was ignored");
        return 0.0;
    }
    double rounded = roundCents(amount);
    engine::Preferences& preferences = engine::Preferences::instance();
    double balance = roundCents(double(preferences.getFloat(key, 0.0f)) + rounded);
    preferences.setFloat(key, float(balance));
    return rounded;
}

double Money::earnGold(double amount)
{
    double added = add("gold", amount);
    // Zero means the amount was refused or rounded away, as 0.004 is, so there is nothing to
    // report.
    if (added != 0.0)
        GoldTracker::SaveDailyRichedGold(float(added));
    return added;
}

double Money::earnCoins(double amount)
{
    double added = add("coins", amount);
    if (added != 0.0)
        GoldTracker::SaveDailyRichedCoins(float(added));
    return added;
}

bool Money::spendGold(double price)
{
    if (!std::isfinite(price)) {
        engine::Log::error("A price that is not a number was refused");
        return false;
    }
    double rounded = roundCents(price);
    engine::Preferences& preferences = engine::Preferences::instance();
    double balance = double(preferences.getFloat("gold", 0.0f));
    // Half a cent of slack covers float storage: 19.99 is held as slightly less and must still buy
    // something priced 19.99.
    if (balance < rounded - 0.005)
        return false;
    double left = roundCents(balance - rounded);
    // The slack lets the balance be a little under the price, so the difference can be negative.
    if (left < 0.0)
        left = 0.0;
    preferences.setFloat("gold", float(left));
    GoldTracker::TakeAwayDailyRichedGold(float(rounded));
    return true;
}

// Bypasses GoldTracker, so a fixed grant does not count as a gain of the day.
void Money::setBalance(const std::string& key, double amount)
{
    if (!std::isfinite(amount)) {
        engine::Log::error("A balance of " + key + " that is not a number was ignored");
        return;
    }
    engine::Preferences::instance().setFloat(key, float(roundCents(amount)));
}
