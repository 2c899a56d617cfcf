#pragma once

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "items/InventoryItem.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class AudioSource;
}

class CloneAndArrange;

// The fixed marker of the roulette strip. It ticks as cells pass and
// remembers the last cell that entered it. The prize itself is fixed and
// stored by the open button (CloneAndArrange), from the cell that the
// strip's target brings to rest under this marker; once the roulette reports
// that the strip rests (CloneAndArrange::canTrigger) the marker takes that
// prize, exactly once per scene: it counts it and, a moment later, posts it
// to the banner and leaves: to "Gunreview" when the skin has a 3D texture,
// else to "SampleScene".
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

    // The prize record of a strip cell's record `drawn`: kinds and collection
    // from its catalog row, the given id and truetime.
    static InventoryItem prizeOf(const InventoryItem& drawn, int64_t id, int64_t truetime);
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
    CloneAndArrange* roulette() const;
};
