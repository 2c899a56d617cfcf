#pragma once

#include "items/InventoryItemSolid.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <vector>

namespace engine {
class Button;
class Text;
}

class SingleExpItemController;

// The price game: rounds of four cards with different prices; a pick of
// the most expensive one wins the spread of the four prices, any other pick
// loses it again (never below 0). The winnings are paid into "gold" once, by
// the back button, which then loads the main menu.
class ExpensiveSkinsGeneratorController : public engine::Component {
public:
    std::vector<InventoryItemSolid> generatedItems;
    float maxPrice = 0.0f;
    float minPrice = 0.0f;
    float wonCount = 0.0f;

    static inline int roundCount = 0;
    static inline int winCount = 0;
    static inline int loseCount = 0;
    static inline bool isWIn = true;
    static inline bool shouldStartAnimation = false;
    static inline bool canShowPlayAgainButton = false;

    std::vector<engine::Handle<SingleExpItemController>> uiItems;
    engine::Handle<engine::Button> playAgainButton;
    engine::ObjectHandle historyItem;
    engine::ObjectHandle historyContainer;
    engine::Handle<engine::Text> countOfWon;
    engine::Handle<engine::Text> roundsPlayed;
    engine::Handle<engine::Text> winsCount;
    engine::Handle<engine::Text> losesCount;
    engine::Handle<engine::Button> back;

    static void describe(engine::ComponentType::Builder<ExpensiveSkinsGeneratorController>& type);

    // Draws four rows and deals them to the cards; with fewer than four
    // distinct rows the cards stay hidden and the error popup shows "-1".
    void generateItems();
    void checkStatusofGame();
    // Pays the winnings once and loads the main menu.
    void backToMainMenu();

    bool paid() const { return paid_; }

protected:
    void start() override;
    void update() override;

private:
    void showStatistics();
    bool paid_ = false;
};
