#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

// Restarts the price game's card panel: a tap hides `generationPanel` and
// shows it again; whenever this panel is shown, the reveal and settle flags
// are cleared and `playAgainButton` is hidden.
class PlayAgainController : public engine::Component {
public:
    engine::ObjectHandle generationPanel;
    engine::ObjectHandle playAgainButton;

    static void describe(engine::ComponentType::Builder<PlayAgainController>& type);

    void buttonClicked();

protected:
    void onEnable() override;
};
