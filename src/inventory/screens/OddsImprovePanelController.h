#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Text;
}
class OddsButtonsSwitcher;

// The confirmation panel of the increased-odds switch: shows what switching
// will do (the gold kept after switching off) and performs it. A failed
// liquidation keeps everything and shows the error popup.
class OddsImprovePanelController : public engine::Component {
public:
    engine::Handle<engine::Button> confirm;
    engine::Handle<engine::Button> disgard;
    engine::Handle<engine::Button> backgroundCloser;
    engine::Handle<engine::Text> goldReceivingCount;
    engine::ObjectHandle activationTitle;
    engine::ObjectHandle deactivationTitle;
    engine::ObjectHandle activationPanel;
    engine::ObjectHandle deactivationPanel;
    engine::Handle<OddsButtonsSwitcher> oddsButtonsSwitcher;

    static void describe(engine::ComponentType::Builder<OddsImprovePanelController>& type);

    // Shows the panel and title of the current state and the gold text.
    void checkWhatTypeOfPanelShow();
    // The list value of the stored items plus the gold balance.
    float getPriceOfInventory();
    // Switches the mode, liquidating the inventory when it was on; closes.
    void confirmOddsChanging();
    // Hides the panel and refreshes the button pair.
    void closePanel();

protected:
    void start() override;
    void onEnable() override;
};
