/*
 * Turns the four stored upgrade levels into the pay and the thresholds of a tap.
 */
#include "progression/ClickerRates.h"

#include "engine/services/Preferences.h"
#include "progression/Money.h"

ClickerRates ClickerRates::of(int levelC, int levelG, int levelM, int levelA)
{
    ClickerRates rates;
    // Rounding removes binary residue: 0.1 * 3 is slightly above 0.3, and level 3 pays exactly the
    // double nearest 0.8.
    rates.coinsPerTap = Money::roundTenthsToEven(0.5 + 0.1 * levelC);
    rates.goldPerTap = Money::roundTenthsToEven(0.1 * levelG);
    // Levels 0 to 5 give 35 down to 10 taps.
    rates.tapsPerRankPoint = 35 - 5 * levelM;
    rates.autoTapsPerBurst = levelA;
    return rates;
}

ClickerRates ClickerRates::stored()
{
    engine::Preferences& preferences = engine::Preferences::instance();
    return of(preferences.getInt("upgradeTypec"), preferences.getInt("upgradeTypeg"),
              preferences.getInt("upgradeTypem"), preferences.getInt("upgradeTypea"));
}
