#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace engine {
class Button;
}
class RecyclerController;

// The type row of the board panel: each button's object name is its board
// type ("Gold", "Coins", "Promocodes"); a tap shows that board.
class TypeOfLeaderboardController : public engine::Component {
public:
    std::vector<engine::Handle<engine::Button>> allTypesButton;
    engine::Handle<RecyclerController> recyclerController;

    // The type shown, for the process; cells read it too.
    static std::string selectedTypeOfLeaderBoard;

    static void describe(engine::ComponentType::Builder<TypeOfLeaderboardController>& type);

    void typeOfLeaderBoardChanged(const std::string& type);

protected:
    void onEnable() override;
};
