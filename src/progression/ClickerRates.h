#pragma once

// What one clicker tap pays and counts, from the upgrade levels 0 to 5 (the
// preferences "upgradeTypec", "upgradeTypeg", "upgradeTypem", "upgradeTypea").
struct ClickerRates {
    double coinsPerTap = 0.5;
    double goldPerTap = 0.0;  // paid only while the gold level is above 0
    int tapsPerRankPoint = 35;
    int autoTapsPerBurst = 0; // automatic taps per 30 manual taps

    static constexpr int kTapsPerItem = 100;
    static constexpr int kManualTapsPerBurst = 30;

    // Rates of the given levels: coins 0.5 + 0.1 c, gold 0.1 g (one decimal,
    // ties to even), taps per rank point 35 - 5 m, automatic taps a.
    static ClickerRates of(int levelC, int levelG, int levelM, int levelA);

    // Rates of the stored levels.
    static ClickerRates stored();
};
