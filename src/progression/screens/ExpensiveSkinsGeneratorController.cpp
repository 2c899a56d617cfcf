/*
 * Runs a repeating price-guessing round. generateItems draws four rows, works out their highest
 * and lowest price and deals them to the cards. update then polls two static flags: one starts the
 * price animation, the other ends the round through checkStatusofGame, which settles the winnings
 * and adds a history line. isWIn must hold the round's outcome before canShowPlayAgainButton is
 * raised, because it is read at once. The winnings stay in wonCount until backToMainMenu hands
 * them to Money.
 */
#include "progression/screens/ExpensiveSkinsGeneratorController.h"

#include "handover/ErrorCheck.h"
#include "items/InventoryItemsController.h"
#include "progression/Money.h"
#include "progression/PriceGameRules.h"
#include "progression/screens/SingleExpItemController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/services/Localization.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

std::string oneDecimal(double value)
{
    // 64 characters hold any float in fixed notation (at most 39 digits before the point).
    // std::to_chars ignores the locale, so 12.34 gives "12.3" with a point everywhere.
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 1);
    return std::string(buffer.data(), result.ptr);
}

// Whole numbers with halves away from zero, as the winnings text shows them.
std::string noDecimals(double value) { return std::to_string(std::llround(value)); }

} // namespace

void ExpensiveSkinsGeneratorController::describe(engine::ComponentType::Builder<ExpensiveSkinsGeneratorController>& type)
{
    type.field("uiItems", &ExpensiveSkinsGeneratorController::uiItems);
    type.field("playAgainButton", &ExpensiveSkinsGeneratorController::playAgainButton);
    type.field("historyItem", &ExpensiveSkinsGeneratorController::historyItem);
    type.field("historyContainer", &ExpensiveSkinsGeneratorController::historyContainer);
    type.field("countOfWon", &ExpensiveSkinsGeneratorController::countOfWon);
    type.field("roundsPlayed", &ExpensiveSkinsGeneratorController::roundsPlayed);
    type.field("winsCount", &ExpensiveSkinsGeneratorController::winsCount);
    type.field("losesCount", &ExpensiveSkinsGeneratorController::losesCount);
    type.field("back", &ExpensiveSkinsGeneratorController::back);
    type.method("backToMainMenu", &ExpensiveSkinsGeneratorController::backToMainMenu);
    type.method("generateItems", &ExpensiveSkinsGeneratorController::generateItems);
}

void ExpensiveSkinsGeneratorController::start()
{
    // These are static and outlive the component, so a new visit has to reset them; a flag left
    // raised would otherwise settle a round in the first update.
    isWIn = true;
    roundCount = winCount = loseCount = 0;
    wonCount = 0.0f;
    shouldStartAnimation = canShowPlayAgainButton = false;
    generateItems();
    showStatistics();
    if (engine::Button* button = back.get())
        button->onClick.addListener(*this, [this] { backToMainMenu(); });
    if (engine::Button* button = playAgainButton.get())
        button->onClick.addListener(*this, [this] {
            // Without this reset a loss would still stand when the next round begins.
            isWIn = true;
            if (engine::Button* again = playAgainButton.get())
                again->gameObject().setActive(false);
            generateItems();
        });
}

void ExpensiveSkinsGeneratorController::update()
{
    if (shouldStartAnimation) {
        // Cleared before the cards are called, so a request raised during the calls is kept for
        // the next frame.
        shouldStartAnimation = false;
        for (const auto& card : uiItems)
            if (SingleExpItemController* item = card.get())
                item->AnimatePrice();
    }
    if (canShowPlayAgainButton) {
        // Clearing the flag makes each request settle one round; left set, it would count another
        // round every frame.
        canShowPlayAgainButton = false;
        if (engine::Button* button = playAgainButton.get())
            button->gameObject().setActive(true);
        checkStatusofGame();
    }
}

void ExpensiveSkinsGeneratorController::generateItems()
{
    // The last pick is dropped before the draw, so it is gone even when the draw fails.
    SingleExpItemController::selectedGunKey.clear();
    SingleExpItemController::selectedSkinKey.clear();
    const InventoryItemsController* catalog = InventoryItemsController::Instance();
    // Hands drawRound a source of single random rows; without a catalog every request yields null.
    auto chosen = PriceGameRules::drawRound([catalog]() -> const InventoryItemSolid* {
        return catalog ? catalog->getRandomInventoryItemTillSomePrice(10, 100) : nullptr;
    });
    // On this path generatedItems and both prices keep the values of the last successful draw.
    if (!chosen) {
        engine::Log::warning("The price game found fewer than four different rows priced 10 to 100");
        for (const auto& card : uiItems)
            if (SingleExpItemController* item = card.get())
                item->gameObject().setActive(false);
        handover::ErrorCheck::errorText = "-1";
        return;
    }
    generatedItems = *chosen;
    maxPrice = 0.0f;
    // Starting at the largest float lets the first row replace it. Prices 12, 40, 75 and 98 end
    // with minPrice 12 and maxPrice 98, a spread of 86.
    minPrice = std::numeric_limits<float>::max();
    for (const InventoryItemSolid& row : generatedItems) {
        engine::Log::info(row.SkinName + "  " + oneDecimal(row.Price));
        maxPrice = std::max(maxPrice, row.Price);
        minPrice = std::min(minPrice, row.Price);
    }
    for (size_t i = 0; i < uiItems.size() && i < generatedItems.size(); ++i) {
        SingleExpItemController* item = uiItems[i].get();
        if (!item)
            continue;
        item->gunItemSolid = generatedItems[i];
        // Exact float comparison works here because maxPrice and minPrice were copied unchanged
        // from these same rows.
        item->isMaxPrice = generatedItems[i].Price == maxPrice;
        item->isMinPrice = generatedItems[i].Price == minPrice;
        // Switching off and on forces an activation change even for a card already showing, so the
        // row and both marks must be set before this.
        item->gameObject().setActive(false);
        item->gameObject().setActive(true);
    }
}

void ExpensiveSkinsGeneratorController::checkStatusofGame()
{
    const double spread = double(maxPrice) - double(minPrice);
    ++roundCount;
    std::string line;
    if (isWIn) {
        ++winCount;
        line = engine::Localization::text("winners") + " <color=#45C843>+" + oneDecimal(spread) + "G</color>";
    } else {
        ++loseCount;
        line = engine::Localization::text("lose") + " <color=#C84343>-" + oneDecimal(spread) + "G</color>";
    }
    wonCount = float(PriceGameRules::settle(double(wonCount), spread, isWIn));
    if (engine::GameObject* original = historyItem.get()) {
        // The copy is activated explicitly, so the template itself can stay hidden in the scene.
        engine::GameObject* copy =
            engine::Engine::current().world().instantiate(*original, historyContainer.get());
        copy->setActive(true);
        if (auto* text = copy->getComponent<engine::Text>())
            text->text = line;
    }
    // The total is rounded while the history line keeps one decimal: 12.5 is shown as 13 here.
    if (engine::Text* text = countOfWon.get())
        text->text = noDecimals(double(wonCount));
    showStatistics();
}

void ExpensiveSkinsGeneratorController::showStatistics()
{
    auto set = [](const engine::Handle<engine::Text>& target, const std::string& value) {
        if (engine::Text* text = target.get())
            text->text = value;
    };
    set(roundsPlayed, engine::Localization::text("roundsPlayed") + " <color=#6568F6>" + std::to_string(roundCount) +
                          "</color>");
    set(winsCount, engine::Localization::text("numberOfWins") + " <color=#45C843>" + std::to_string(winCount) +
                       "</color>");
    set(losesCount, engine::Localization::text("numberOfLoses") + " <color=#C84343>" + std::to_string(loseCount) +
                        "</color>");
}

void ExpensiveSkinsGeneratorController::backToMainMenu()
{
    // Guards against a second press of the button after the payout; paid_ is not reset, so a later
    // call neither pays nor loads again.
    if (paid_)
        return;
    paid_ = true;
    Money::earnGold(double(wonCount));
    wonCount = 0.0f;
    engine::SceneManager::loadScene("SampleScene");
}
