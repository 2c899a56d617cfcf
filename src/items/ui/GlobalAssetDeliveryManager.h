#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class AssetPackBundle;
struct AssetPackRequest;
class Sprite;
}

// The single long-lived service that loads the skin-texture bundle
// "textures_bundle" from the asset-pack service once per run and answers,
// for a weapon key and a skin key, the skin's texture sprite or nothing.
// Nothing means the skin has no 3D texture (or the bundle is not loaded:
// lookups never wait). The first instance survives scene loads; a later copy
// removes its own object. A failed load is not retried.
class GlobalAssetDeliveryManager : public engine::Component {
public:
    static constexpr const char* kBundleName = "textures_bundle";

    // The first instance; empty before it wakes and after its engine is gone.
    static engine::Handle<GlobalAssetDeliveryManager> Instance;

    // The pending retrieval when the pack had to be downloaded in this run.
    std::shared_ptr<engine::AssetPackRequest> bundleRequest;
    // The loaded bundle; null until the load succeeds, and for the run if it fails.
    std::shared_ptr<engine::AssetPackBundle> assetBundle;

    // The texture sprite of a skin, or null. "sticker" answers the fixed
    // sprite "Stickers/9livesswap" whatever the skin key and the bundle.
    std::shared_ptr<engine::Sprite> getGunSprite(const std::string& gun_key, const std::string& skin_key);
    // The lookup on the running instance; null without one.
    static std::shared_ptr<engine::Sprite> gunSpriteOrNull(const std::string& gun_key, const std::string& skin_key);

    // The bundle's sprite name of a skin: "deagle" for "desert eagle", spaces
    // and hyphens removed, letter case kept ("tec-9" + "tie dye" = tec9tiedye).
    static std::string assetName(const std::string& gun_key, const std::string& skin_key);
    // True for the skins whose textures must not open in 3D (compared
    // without regard to letter case).
    static bool isBlacklisted(const std::string& assetName);

    // Seconds of the unpack delay after a fresh download (0.2 per second).
    static constexpr float kUnpackRate = 0.2f;

protected:
    void awake() override;

private:
    engine::Routine LoadAssetBundleFastFollow();
    engine::Routine LoadAssetBundleFromCache();
    engine::Routine UnpackSimulation(std::shared_ptr<engine::AssetPackRequest> request);

    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sprites_;
};
