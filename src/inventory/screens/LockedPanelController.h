#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

#include <vector>

// The market's lock panel, shown instead of the buy panel for a skin that
// the player has never owned. Each time it becomes active, every closer
// button that exists gets its click listeners replaced by one that closes
// the panel; an empty entry in the list is skipped.
class LockedPanelController : public engine::Component {
public:
    std::vector<engine::Handle<engine::Button>> allClosers;

    static void describe(engine::ComponentType::Builder<LockedPanelController>& type);

    // Deactivates the panel.
    void ClosePanel();

protected:
    void onEnable() override;
};
