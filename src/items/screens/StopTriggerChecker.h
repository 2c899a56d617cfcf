#pragma once

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "items/InventoryItem.h"

#include <optional>
#include <string>

namespace engine {
class AudioSource;
}

// The fixed marker of the roulette strip. It ticks as cells pass, remembers
// the last cell that entered it, and once the roulette reports that the
// strip rests (CloneAndArrange::canTrigger) it stores that cell's prize as a
// new item in the inventory, exactly once per scene. A moment later it posts
// the prize to the banner and leaves: to "Gunreview" when the skin has a 3D
// texture, else to "SampleScene".
class StopTriggerChecker : public engine::Component {
public:
    engine::ObjectHandle lastcollided;
    bool taken = false;
    std::optional<InventoryItem> temp;
    engine::AssetRef soundClip;
    bool cantick = false;

    static void describe(engine::ComponentType::Builder<StopTriggerChecker>& type);

    // The hand-off to the banner and the next scene.
    void inspectMethod();
    // Adds 1 to the int preference `key`.
    static void addOpenedCount(const std::string& key);

    // The save key of a prize: id + weapon key for a weapon or sticker,
    // id + collection + "_case" for a container.
    static std::string prizeKey(int64_t id, const InventoryItem& prize);

protected:
    void start() override;
    void update() override;
    void onTriggerEnter2D(const engine::ObjectHandle& other) override;

private:
    engine::AudioSource* source() const;
    void takePrize();
    // The prize record of `temp` (kinds and collection from its catalog row).
    InventoryItem prizeOf(const InventoryItem& drawn, int64_t id, int64_t truetime) const;
    // The strip cell nearest to the marker, when no cell was seen entering.
    engine::GameObject* nearestCell() const;
};
