#pragma once

namespace engine {
class Button;
class GameObject;
}

// The look of a market list's two sort buttons, rarity and price. Each
// cycles through the states 0 (none), 1 (ascending) and 2 (descending); the
// pressed one is tinted and its arrow points up or down, the other is reset.
// Holds references to the list's own state fields for one call.
class SortButtons {
public:
    engine::Button* rarity = nullptr;
    engine::Button* price = nullptr;
    engine::GameObject* rarityArrow = nullptr;
    engine::GameObject* priceArrow = nullptr;
    int& rarityState;
    int& priceState;

    SortButtons(engine::Button* rarity, engine::Button* price, engine::GameObject* rarityArrow,
                engine::GameObject* priceArrow, int& rarityState, int& priceState);

    // The look for a press of `current` (one of the two), read before its
    // state changes: the other button's state becomes 0 and its look plain;
    // the pressed one is tinted with its arrow at 0 for state 0, turned half
    // a circle for state 1, and plain with its arrow turned by another half
    // circle for state 2.
    void press(engine::Button* current);
    // Both buttons plain, both arrows at rest.
    void clear();
};
