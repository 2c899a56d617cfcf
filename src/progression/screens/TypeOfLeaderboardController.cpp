/*
 * Turns taps on the type buttons into a change of board. The tapped object's name becomes the
 * shared selected type, the button sprites are redrawn to mark it, and the RecyclerController is
 * asked to load that board.
 */
#include "progression/screens/TypeOfLeaderboardController.h"

#include "progression/screens/RecyclerController.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

std::string TypeOfLeaderboardController::selectedTypeOfLeaderBoard = "Gold";

void TypeOfLeaderboardController::describe(engine::ComponentType::Builder<TypeOfLeaderboardController>& type)
{
    type.field("allTypesButton", &TypeOfLeaderboardController::allTypesButton)
        .field("recyclerController", &TypeOfLeaderboardController::recyclerController);
}

void TypeOfLeaderboardController::onEnable()
{
    for (const auto& handle : allTypesButton) {
        engine::Button* button = handle.get();
        if (!button)
            continue;
        std::string type = button->gameObject().name();
        // The name is captured by value because the local string is gone by the time of the tap.
        button->onClick.replaceListener(*this, [this, type] { typeOfLeaderBoardChanged(type); });
    }
}

void TypeOfLeaderboardController::typeOfLeaderBoardChanged(const std::string& type)
{
    // Stored before the board changes, so cells built for the new board read the new type.
    selectedTypeOfLeaderBoard = type;
    for (const auto& handle : allTypesButton) {
        engine::Button* button = handle.get();
        if (!button)
            continue;
        if (auto* image = button->gameObject().getComponent<engine::Image>())
            image->setSprite(engine::SpriteLibrary::loadSprite(button->gameObject().name() == type ? "okButGraddient"
                                                                                                   : "reviewButGraddient"));
    }
    // Passes the current isGlobal back, so a change of type keeps the all-time or daily tab.
    if (RecyclerController* recycler = recyclerController.get())
        recycler->changeLeaderboardType(recycler->isGlobal, type);
}
