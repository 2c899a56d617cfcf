#pragma once

#include "items/InventoryItem.h"
#include "shell/screens/RewardedOffer.h"

#include <cstdint>
#include <optional>
#include <string>

// A lucky-prize offer: a watched ad stores one item from its row
// (`itemnumber` 1 to 4) of the prize table, outcome B with the chance
// `percents` in 100, else outcome A, under a new key that no stored item
// has; the banner shows it and the inventory grid reloads.
class GetSomethingSweet : public RewardedOffer {
public:
    int percents = 0;
    int itemnumber = 0;

    static void describe(engine::ComponentType::Builder<GetSomethingSweet>& type);

    // The confirmation's yes: shows the ad of the row's placement.
    // `percentsIgnored` is not used; the draw uses the field.
    void generateResult(int percentsIgnored, int itemnumber);
    // Draws and stores the prize (nothing for a row outside 1 to 4).
    void give();
    // Does nothing.
    void AddCountToAction(int numberOfActions);

    // The ad placement of a row ("" for none).
    static std::string placement(int itemnumber);
    // The prize of a row and outcome, with `time` = id; none for a row
    // outside 1 to 4.
    static std::optional<InventoryItem> prize(int itemnumber, bool outcomeB, int64_t id, int64_t truetime);

protected:
    void start() override { bindOwnButton(); }
    void tapped() override;
    void yesAction() override { generateResult(percents, itemnumber); }
    void waitFailed() override;
    void adCompleted() override { give(); }
};
