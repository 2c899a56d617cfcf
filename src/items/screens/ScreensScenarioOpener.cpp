/*
 * Puts a container or a stack of fragments into the inventory, then hands it over to "Roulete"
 * through statics. An empty fragmentRarity selects the container.
 */
#include "items/screens/ScreensScenarioOpener.h"

#include "engine/core/SceneManager.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "items/FragmentController.h"
#include "items/InventoryItem.h"
#include "items/screens/CloneAndArrange.h"
#include "items/screens/GridList.h"
#include "store/SaveFile.h"

void ScreensScenarioOpener::describe(engine::ComponentType::Builder<ScreensScenarioOpener>& type)
{
    type.field("collection", &ScreensScenarioOpener::collection)
        .field("isBox", &ScreensScenarioOpener::isBox)
        .field("isStickerPack", &ScreensScenarioOpener::isStickerPack)
        .field("fragmentRarity", &ScreensScenarioOpener::fragmentRarity)
        .field("fragments", &ScreensScenarioOpener::fragments)
        .field("caseKey", &ScreensScenarioOpener::caseKey);
}

void ScreensScenarioOpener::start()
{
    if (fragmentRarity.empty()) {
        // A container is either a case or a box, so the two flags are opposites and the key word
        // follows isBox. A sticker pack with isBox false is stored as "case" with its own flag
        // set.
        InventoryItem container(false, !isBox, isBox, isStickerPack, collection, 0, std::string("c"),
                                std::string(isBox ? "box" : "case"), collection, 1, 1);
        handover::MainMenuRecyclerGrid::getDatabase().Set(caseKey, container);
    } else {
        FragmentController::addSomeFragments(fragmentRarity, fragments);
    }
    // All statics are written before loadScene, since GridList::start reads them to choose its
    // rows and title. They are set in both branches, so no value from an earlier container
    // remains.
    GridList::collection = collection;
    GridList::isitbox = isBox;
    GridList::isItStickerpack = isStickerPack;
    GridList::fragmentRarity = fragmentRarity;
    CloneAndArrange::case_key = caseKey;
    engine::SceneManager::loadScene("Roulete");
}
