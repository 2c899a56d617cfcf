/*
 * The marker waits for the roulette's static stop flag and turns the stored prize into a scene
 * change. update hands over to takePrize once; that keeps the prize in temp, schedules
 * inspectMethod and raises the opened counters, and inspectMethod later fills static fields of
 * TopSliderController and Review before it loads a scene. Trigger entries feed only the tick sound
 * and lastcollided, so collisions have no say in which prize is taken.
 */
#include "items/screens/StopTriggerChecker.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Text.h"
#include "handover/Review.h"
#include "items/InventoryItemsController.h"
#include "items/SaveKeys.h"
#include "items/screens/CloneAndArrange.h"
#include "items/ui/GlobalAssetDeliveryManager.h"
#include "items/ui/TopSliderController.h"


namespace {
bool isContainer(const InventoryItem& prize)
{
    return prize.isitcase || prize.isitbox;
}
} // namespace

void StopTriggerChecker::describe(engine::ComponentType::Builder<StopTriggerChecker>& type)
{
    type.field("lastcollided", &StopTriggerChecker::lastcollided)
        .field("soundClip", &StopTriggerChecker::soundClip)
        .field("cantick", &StopTriggerChecker::cantick);
    // takePrize schedules this method by the string "inspectMethod", so the name here and the one
    // passed to invoke must stay equal.
    type.method("inspectMethod", &StopTriggerChecker::inspectMethod);
}

void StopTriggerChecker::start()
{
    auto* own = gameObject().addComponent<engine::AudioSource>();
    if (own) {
        own->playOnAwake = false;
        if (!soundClip.empty())
            own->setClip(engine::AudioClip::load(soundClip.path));
    }
    taken = false;
}

engine::AudioSource* StopTriggerChecker::source() const
{
    return gameObject().getComponent<engine::AudioSource>();
}

void StopTriggerChecker::onTriggerEnter2D(const engine::ObjectHandle& other)
{
    // While cantick is false, an entry only arms the marker: it makes no sound and leaves
    // lastcollided alone. Entries after it are recorded and may tick.
    if (!cantick) {
        cantick = true;
        return;
    }
    lastcollided = other;
    // A stored 0 means sound on, and so does a preference that was never written.
    if (engine::Preferences::instance().getInt("sound", 0) == 0)
        if (engine::AudioSource* tick = source())
            tick->play();
}

void StopTriggerChecker::update()
{
    // The flag is static and may stay up for many frames; taken is what keeps the prize from being
    // counted again on each of them.
    if (CloneAndArrange::canTrigger && !taken)
        takePrize();
}

std::string StopTriggerChecker::prizeKey(int64_t id, const InventoryItem& prize)
{
    if (isContainer(prize))
        return SaveKeys::container(id, InventoryItem::text(prize.collection));
    return SaveKeys::weapon(id, InventoryItem::text(prize.gun_name));
}

InventoryItem StopTriggerChecker::prizeOf(const InventoryItem& drawn, int64_t id, int64_t truetime)
{
    const InventoryItemsController* catalog = InventoryItemsController::Instance();
    const InventoryItemSolid* row =
        catalog ? catalog->getInventoryItemByKeys(InventoryItem::text(drawn.gun_name), InventoryItem::text(drawn.skin_name))
                : nullptr;
    // Without a catalog row the gun name stands in for the key, so a drawn gun_name of "case" or
    // "box" still yields a container.
    const std::string key = row ? row->Key : InventoryItem::text(drawn.gun_name);
    const bool box = key == "box";
    const bool isCase = key == "case";
    InventoryItem prize(!box && !isCase, isCase, box, row ? InventoryItem::Text(row->Collection) : drawn.collection,
                        drawn.skin_index, drawn.skinrarity, drawn.gun_name, drawn.skin_name, id, truetime);
    // st is not among the constructor's arguments, so it has to be carried over separately.
    prize.st = drawn.st;
    return prize;
}

CloneAndArrange* StopTriggerChecker::roulette() const
{
    engine::Scene* scene = gameObject().scene();
    if (!scene)
        return nullptr;
    for (engine::GameObject* root : scene->roots())
        if (auto* found = root->getComponentInChildren<CloneAndArrange>(true))
            return found;
    return nullptr;
}

void StopTriggerChecker::takePrize()
{
    // Set before the checks, so a strip without a prize logs its error once and not on every
    // frame.
    taken = true;
    CloneAndArrange* strip = roulette();
    if (!strip || !strip->prize) {
        engine::Log::error("StopTriggerChecker: the strip stopped without a stored prize");
        return;
    }
    temp = strip->prize;
    engine::Log::info("Roulete: the strip rests on the prize");

    const bool fast = engine::Preferences::instance().getInt("IsFastOpeningModeActivated", 0) != 0;
    // The hand-off waits 0.3 s in fast mode and 1 s otherwise; temp holds the prize for it across
    // that delay.
    invoke("inspectMethod", fast ? 0.3f : 1.0f);

    // Id and truetime are 0 because this record only serves to tell containers from other prizes
    // and to build counter keys.
    const InventoryItem prize = prizeOf(*temp, 0, 0);
    if (!isContainer(prize)) {
        const InventoryItemsController* catalog = InventoryItemsController::Instance();
        const InventoryItemSolid* row = catalog ? catalog->getInventoryItemByKeys(InventoryItem::text(prize.gun_name),
                                                                                  InventoryItem::text(prize.skin_name))
                                                : nullptr;
        // Containers raise no counter. A prize whose row has Rarity "r" adds 1 to
        // "OpenedCountOfRarityr" and 1 to "OpenedCountOf" followed by the row's key.
        addOpenedCount("OpenedCountOfRarity" + (row ? row->Rarity : InventoryItem::text(prize.skinrarity)));
        addOpenedCount("OpenedCountOf" + (row ? row->Key : InventoryItem::text(prize.gun_name)));
    }
}

void StopTriggerChecker::inspectMethod()
{
    if (!temp)
        return;
    const InventoryItem record = prizeOf(*temp, 0, 0);
    TopSliderController::item = record;
    TopSliderController::isreceived = true;
    if (isContainer(record))
        TopSliderController::casePrice = 0.0f;

    const std::string gun = InventoryItem::text(temp->gun_name);
    const std::string skin = InventoryItem::text(temp->skin_name);
    // Null covers both a skin without a texture and a bundle that is not loaded yet, so a prize
    // taken early goes to "SampleScene" even if its texture exists.
    if (GlobalAssetDeliveryManager::gunSpriteOrNull(gun, skin)) {
        handover::Review::weaponItem = WeaponItem(gun, skin, skin, InventoryItem::text(temp->skinrarity), temp->skin_index);
        handover::Review::weaponItem->st = temp->st;
        engine::SceneManager::loadScene("Gunreview");
        return;
    }
    handover::Review::openfromcase = false;
    engine::SceneManager::loadScene("SampleScene");
}

void StopTriggerChecker::addOpenedCount(const std::string& key)
{
    engine::Preferences::instance().increment(key);
}
