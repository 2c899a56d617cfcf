#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

#include <string>

// Opens a container in "Roulete" the way the inventory's Open action does,
// for the test scenes screens_open_*: when its scene starts it stores the
// container (or a stack of fragments) in the inventory, sets the hand-over
// statics and loads "Roulete" alone. A stand-in until the inventory screen
// opens containers itself.
class ScreensScenarioOpener : public engine::Component {
public:
    std::string collection;
    bool isBox = false;
    bool isStickerPack = false;
    // A rarity word opens a stack of `fragments` fragments of that word.
    std::string fragmentRarity;
    int fragments = 12;
    std::string caseKey;

    static void describe(engine::ComponentType::Builder<ScreensScenarioOpener>& type);

protected:
    void start() override;
};
