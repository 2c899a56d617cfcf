#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class Button;
class Image;
class Text;
}

// One clicker upgrade card ("c", "g", "m", "a" or "i"): shows the level and
// the next level's price, opens the shared purchase panel, and buys a level
// for gold at the table's price for the stored level. Opening a card takes
// every earlier binding off the panel's buy button, so one tap never charges
// two cards.
class UpgradeController : public engine::Component {
public:
    std::string type;
    int maxLVL = 5;
    engine::ObjectHandle sellPanel;
    engine::ObjectHandle innerSellPanel;
    engine::Handle<engine::Image> sprite;
    engine::Handle<engine::Text> name;
    engine::Handle<engine::Text> autoTEXT;
    engine::Handle<engine::Text> priceText;
    engine::Handle<engine::Button> arrow;
    engine::Handle<engine::Button> blacker;
    engine::Handle<engine::Button> buyButt;

    static void describe(engine::ComponentType::Builder<UpgradeController>& type);

    // A tap on the card: opens the panel for this card below level 5.
    void buttonClicked();
    // The panel's buy button while this card's panel is open: takes the price
    // of the stored level from "gold" and raises the level, or raises the
    // error popup ("-1") when the gold is short; closes the panel.
    void buyButtonClicked();
    void hidePanel();
    // Redraws the card's label, price and level.
    void checkStatus();
    void init();

    int level() const;

protected:
    void onEnable() override;
    void start() override;

private:
    engine::Text* child(const char* path) const;

    std::string buyTEXT = "!";
    std::string upgradeTEXT;
    std::string buyedTEXT;
};
