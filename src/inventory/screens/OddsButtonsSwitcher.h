#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
}

// The on/off pair of the increased-odds mode in the settings. Both open the
// confirmation panel; the button of the current state is highlighted and
// cannot be tapped, the other one can.
class OddsButtonsSwitcher : public engine::Component {
public:
    engine::Handle<engine::Button> on;
    engine::Handle<engine::Button> off;
    engine::ObjectHandle OddsImprovePanel;

    static void describe(engine::ComponentType::Builder<OddsButtonsSwitcher>& type);

    // Shows the current state of "IncreasedOdds" on the pair.
    void checkSelectedButton();
    // Both buttons stop reacting; their images lose the sprite and turn dark.
    void deactivateAllButtons();

protected:
    void start() override;
};
