#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Routine.h"

// Opens "Gunreview" the way the inventory's Inspect does, for the test
// scenes test_inspection_*: when its scene starts it waits (up to
// kTextureWait seconds) for the skin texture, then hands over the weapon
// (and, with `stickers`, an owned copy carrying them) and loads the
// inspection alone, or added over its own scene as over the main menu.
class InspectionScenarioOpener : public engine::Component {
public:
    std::string gunkey;
    std::string skinkey;
    std::string rarity = "r";
    int pattern = -1;
    bool st = false;
    // Up to four slot texts, "" for an empty slot.
    std::vector<std::string> stickers;
    bool overMenu = false;

    static void describe(engine::ComponentType::Builder<InspectionScenarioOpener>& type);

    static constexpr float kTextureWait = 15.0f;

protected:
    void start() override;

private:
    engine::Routine open();
};
