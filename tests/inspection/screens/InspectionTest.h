#pragma once

#include "support/ScreensTest.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Compositor.h"
#include "items/InventoryItem.h"
#include "items/WeaponItem.h"

namespace engine {
class GameObject;
class Texture;
}
class Spawn3Dmodel;
class WeaponRotationController;

// A compositor that hands the work to the CPU one and remembers every
// result texture it gave out, so tests can see which are still alive.
class RecordingCompositor : public engine::Compositor {
public:
    void combinePattern(const engine::Object& owner, const std::string& channel,
                        const std::shared_ptr<engine::Texture>& base, const std::shared_ptr<engine::Texture>& mask,
                        const std::shared_ptr<engine::Texture>& pattern, float uOffset, float vOffset,
                        Result then) override;
    void stampStickers(const engine::Object& owner, const std::string& channel,
                       const std::shared_ptr<engine::Texture>& weapon,
                       const std::vector<engine::StickerPlacement>& placements,
                       const std::array<std::shared_ptr<engine::Texture>, 4>& pictures, Result then) override;
    void blur(const engine::Object& owner, const std::string& channel, const std::shared_ptr<engine::Texture>& source,
              float blurSize, Result then) override;

    int calls = 0;
    // Every result made, delivered or not.
    std::vector<std::weak_ptr<engine::Texture>> results;
    int alive() const;

private:
    Result record(Result then);
};

// The inspection's components on the game's catalog and generated content:
// the 3D parts registered, the asset pack up, and the hand-over cleared
// after each test. Frames last 0.1 s unless given.
class InspectionTest : public ScreensTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A weapon of the catalog as an opener hands it over.
    static WeaponItem weapon(const std::string& gun, const std::string& skin, const std::string& rarity = "r",
                             int pattern = -1, bool st = false);
    // An owned copy of a weapon with the four sticker slots.
    static InventoryItem owned(const std::string& gun, const std::string& skin, std::vector<std::string> stickers);

    // Waits until the asset pack's skin textures can be read.
    void bootAssets();
    // Hands `item` over (with `collection`) and starts a spawner (with its
    // rotation controller unless `withRotation` is false) at the origin;
    // steps the frame that starts them.
    engine::GameObject* spawn(WeaponItem item, const std::string& collection = "", bool withRotation = true);
    // Lets the workers finish and delivers their results.
    void settle();

    Spawn3Dmodel& spawner();
    WeaponRotationController& rotation();
    engine::GameObject* pivot();

    std::shared_ptr<RecordingCompositor> compositor_;
    engine::GameObject* spawnerObject_ = nullptr;
};
