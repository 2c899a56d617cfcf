#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

// The main statistics panel: matches played, the win rate, cases and boxes
// opened, written when it starts.
class MainMenuStatistic : public engine::Component {
public:
    engine::Handle<engine::Text> played;
    engine::Handle<engine::Text> wonRate;
    engine::Handle<engine::Text> casesOpened;
    engine::Handle<engine::Text> boxesOpened;

    static void describe(engine::ComponentType::Builder<MainMenuStatistic>& type);

protected:
    void start() override;
};
