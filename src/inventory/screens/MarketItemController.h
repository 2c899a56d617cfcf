#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "items/InventoryItem.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}

// One offer card of the market's buy panel: a seller's avatar, the offered
// item with its stickers and pattern, its price, and the inspect and buy
// buttons. Every 15 to 150 seconds the offer may be withdrawn ("cancelled",
// one chance in four); once bought it is "soldOut". Both are final. The card
// removes itself when the panel closes.
class MarketItemController : public engine::Component {
public:
    InventoryItem gunItem;
    float gunPrice = 0.0f;
    // Handed over by the panel's offer generator at each opening.
    static inline engine::ObjectHandle bonusPanel;
    static inline engine::ObjectHandle buyFragmentPanel;
    // The seller avatars, the sheet "icons", loaded once.
    static inline std::vector<std::shared_ptr<engine::Sprite>> playerIcons;
    float timer = 0.0f;
    bool isTimerRunning = false;
    engine::Handle<engine::Image> playerIcon;
    engine::Handle<engine::Text> price;
    engine::Handle<engine::Text> gunName;
    engine::Handle<engine::Text> buyOrSoldTitle;
    engine::Handle<engine::Text> patternValue;
    engine::ObjectHandle stTitle;
    engine::ObjectHandle stickerItem;
    engine::ObjectHandle stickersContainer;
    engine::ObjectHandle patternIcon;
    engine::Handle<engine::Button> inspect;
    engine::Handle<engine::Button> buyButton;

    static void describe(engine::ComponentType::Builder<MarketItemController>& type);

    void initPlayerIcons();
    // Shows the offer: avatar, name, price ("0.00 G"), marks, stickers,
    // pattern, and the buy title.
    void initCard();
    void bindButtons();
    // The next withdrawal draw in 15 to 150 seconds.
    void StartNewTimer();
    // The draw of an expired timer: one chance in four withdraws the offer,
    // otherwise a new timer starts.
    void CheckChance();
    void initStickers();
    // Shows the pattern mark of a patterned skin and draws the card's own
    // pattern number.
    void initPattern();
    // Opens the offer in the 3D inspection over the menu.
    void inspectItem();
    // A fragment offer opens the fragment purchase panel at the offer's unit
    // price. Otherwise the offer is bought with gold: too little gold shows
    // the short-balance panel; a store that fails charges nothing, shows
    // the error popup and leaves the offer open; a purchase turns the card
    // to "soldOut".
    void buyItem();

    // Whether the offer ended ("cancelled" or "soldOut").
    bool isClosed() const { return closed_; }

protected:
    void start() override;
    void update() override;
    void onDisable() override;

private:
    // Ends the offer for good: no timer, no buy button, the title `key`.
    void close(const char* key);
    bool closed_ = false;
};
