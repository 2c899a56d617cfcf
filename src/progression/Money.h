#pragma once

#include <string>

// Balance changes of the clicker, upgrades, matches, the price game and
// registration. Every change is computed in double from the stored float,
// rounded to cents (halves away from zero) and stored as a float; the same
// rounded amount goes to the day totals. Main thread only.
class Money {
public:
    // Rounds to 2 decimals, halves away from zero.
    static double roundCents(double amount);

    // Rounds to 1 decimal, ties to even (the tap rates and the price game's
    // winnings).
    static double roundTenthsToEven(double amount);

    // Adds `amount` to "gold" / "coins" and reports the rounded amount to the
    // day total. A non-finite amount changes nothing, is logged and returns 0.
    // Returns the rounded amount added.
    static double earnGold(double amount);
    static double earnCoins(double amount);

    // Takes `price` from "gold" when the balance is at least price - 0.005
    // (a result between -0.005 and 0 is stored as 0) and reports it to the day
    // total. Returns false, changing nothing, when the gold is short or the
    // price is not finite.
    static bool spendGold(double price);

    // Sets a balance to a fixed amount (the first-launch grant), rounded.
    static void setBalance(const std::string& key, double amount);

private:
    static double add(const std::string& key, double amount);
};
