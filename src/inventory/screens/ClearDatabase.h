#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

// A button that deletes every stored item, logging each key. It raises no
// refresh and leaves the unseen marks and "allItemsCount" alone, so the grid
// shows the old cards until it reloads.
class ClearDatabase : public engine::Component {
public:
    static void describe(engine::ComponentType::Builder<ClearDatabase>& type);

    void cleardatabase();

protected:
    void start() override;
};
