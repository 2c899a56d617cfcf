/*
 * Opens the inspection scene for a skin described by this component's own fields. The coroutine
 * begun in start() waits for the skin's sprite, fills the Review hand-over and only then loads
 * "Gunreview", since that scene takes what it shows from there.
 */
#include "inspection/screens/InspectionScenarioOpener.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "handover/Review.h"
#include "items/InventoryItem.h"
#include "items/WeaponItem.h"
#include "items/ui/GlobalAssetDeliveryManager.h"

void InspectionScenarioOpener::describe(engine::ComponentType::Builder<InspectionScenarioOpener>& type)
{
    type.field("gunkey", &InspectionScenarioOpener::gunkey)
        .field("skinkey", &InspectionScenarioOpener::skinkey)
        .field("rarity", &InspectionScenarioOpener::rarity)
        .field("pattern", &InspectionScenarioOpener::pattern)
        .field("st", &InspectionScenarioOpener::st)
        .field("stickers", &InspectionScenarioOpener::stickers)
        .field("overMenu", &InspectionScenarioOpener::overMenu);
}

void InspectionScenarioOpener::start()
{
    startCoroutine(open());
}

engine::Routine InspectionScenarioOpener::open()
{
    // As after the loader: the skin textures are up before the inspection opens.
    for (float waited = 0.0f; waited < kTextureWait && !GlobalAssetDeliveryManager::gunSpriteOrNull(gunkey, skinkey);
         waited += engine::Time::deltaTime())
        co_await engine::NextFrame{};
    // Reached when the sprite is there or when kTextureWait has run out, so a texture that never
    // arrives delays the opening but does not block it.
    WeaponItem weapon(gunkey, skinkey, skinkey, rarity, pattern);
    weapon.st = st;
    handover::Review::weaponItem = weapon;
    // The hand-over is static and outlives scenes, so an item from an earlier opening must be
    // cleared; without stickers it stays empty.
    handover::Review::itemForStickers.reset();
    if (!stickers.empty()) {
        std::vector<std::string> slots = stickers;
        // Makes the four reads below valid for a list of any length: two stickers are followed by
        // two empty strings, and a fifth entry is dropped.
        slots.resize(4);
        handover::Review::itemForStickers =
            InventoryItem(true, false, false, false, false, std::string(), pattern, rarity, gunkey, skinkey, 0, 0, st,
                          0, slots[0], slots[1], slots[2], slots[3]);
    }
    handover::Review::openfromInventory = true;
    handover::Review::openfromcase = false;
    handover::Review::openedFromInspectButton = overMenu;
    // With overMenu set, the inspection is added on top of the loaded scene; otherwise it replaces
    // it.
    engine::SceneManager::loadScene("Gunreview", overMenu ? engine::LoadSceneMode::Additive
                                                          : engine::LoadSceneMode::Single);
}
