#pragma once

#include "shell/screens/RewardedOffer.h"

#include <string>

// A bonus-panel offer that pays `shouldgive` of the currency `type` ("gold",
// else the coin balance) for a watched ad, and adds it to today's total.
// Its own button is the offer tap; `hider`'s button closes `bonusPanel`.
class RewardADV : public RewardedOffer {
public:
    std::string type;
    int shouldgive = 0;
    engine::ObjectHandle hider;
    engine::ObjectHandle bonusPanel;

    static void describe(engine::ComponentType::Builder<RewardADV>& type);

    // The confirmation's yes: shows the ad for "bonusGold" or "bonusSilver".
    void mainController();
    // Pays the offer and closes `bonusPanel`.
    void give();
    // Deactivates `bonusPanel`.
    void hideBonusPanel();
    // Plays "HideBonus" on `bonusPanel` and closes it 0.2 s later.
    void hideBecauseOfNoADV();
    // The ad placement of this offer.
    std::string placement() const;

protected:
    void start() override;
    void onEnable() override;
    void yesAction() override { mainController(); }
    void adCompleted() override;
};
