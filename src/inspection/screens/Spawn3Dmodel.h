#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "handover/Spawn3Dmodel.h"
#include "inspection/screens/Gun3DModelParams.h"

namespace engine {
class GameObject;
class Material;
class Texture;
}

// Puts the inspected weapon on screen: copies its model template
// "3dModels/<model name>" under a pivot at the centre of the model's bounds,
// places, turns and sizes the pivot from the placement table (scaled by the
// screen's aspect ratio), hands the pivot to the rotation controller on the
// same object, paints the skin, and fits the StatTrack module for a StatTrack
// item. Each frame it repaints when the sticker panel asks for it.
//
// A painting works from a snapshot of the hand-over taken when it starts;
// the pixel work goes through engine::Compositor, and only the newest
// painting of the model may put its result on the renderers.
class Spawn3Dmodel : public engine::Component, public handover::Spawn3Dmodel {
public:
    struct Bounds {
        glm::vec3 center{0.0f};
        glm::vec3 extents{0.0f};
    };

    std::map<std::string, Gun3DModelParams> guns3dparamsdict;
    std::map<std::string, Gun3DModelParams> stParams;
    engine::ObjectHandle spawnedModel;
    // The prefab copied as the StatTrack module ("Statrack").
    std::string statrackPrefab = "Statrack";

    static void describe(engine::ComponentType::Builder<Spawn3Dmodel>& type);

    // The template name of a weapon key (gloves by their collection).
    static std::string modelName(const std::string& gunKey, const std::string& collection);

    void init3dParams();
    void initStParams();
    void SpawnModel(const std::string& gunKey, const std::string& collection);
    void spawnStatrack(engine::GameObject& gun, const std::string& clearedmodelName);
    // The union of the world bounds of the renderers on `obj` and under it;
    // the object's position and no extent without a renderer.
    static Bounds GetBounds(const engine::GameObject& obj);

    // Starts a painting of the spawned model (see the class comment).
    void applyMaterial(const std::string& gunName, const std::string& skinName);
    void RepaintSkin(const std::string& gunKey, const std::string& collection);

    // `obj`, then each child's own list, depth first.
    static std::vector<engine::GameObject*> GetAllChildren(engine::GameObject& obj);
    // Whether `obj` or one of its ancestors is named `excludedName`.
    static bool IsDescendantOf(const engine::GameObject& obj, const std::string& excludedName);

    // The pivot scale factor of a screen: (width / height) / 2.1818182, from
    // the last screen with a height when the window is minimised.
    static float screenScale(int width, int height);

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    struct Painting {
        std::uint64_t id = 0;
        std::string gunKey;
        std::string skinKey;
        int skinIndex = -1;
        std::string modelName;
        bool hasStickerItem = false;
        std::array<std::string, 4> stickers;
    };

    void stampStickers(const Painting& painting, std::shared_ptr<engine::Material> material,
                       std::shared_ptr<engine::Texture> working);
    // Puts `material` on every renderer of the model but the StatTrack
    // module's; false when the painting is stale or the model gone.
    bool putMaterial(const Painting& painting, const std::shared_ptr<engine::Material>& material);

    std::uint64_t latestPainting_ = 0;
};
