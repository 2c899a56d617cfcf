#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/services/AssetPackState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Slider;
class Text;
}

// The loader screen before the main menu: asks the asset-pack service for
// the state of the skin-texture pack, downloads it with a progress bar when
// it is missing, opens its bundle when it is there, and loads "SampleScene"
// as the only scene, once. An empty state answer or a failed download shows
// its message and goes on to the menu after kFailurePause seconds: the game
// works without skin textures. Answers that arrive after the screen is gone
// are dropped.
class AssetPackLoader : public engine::Component {
public:
    static constexpr const char* kMenuScene = "SampleScene";
    static constexpr float kFailurePause = 2.0f;

    // The packs asked for; only the first names the bundle file.
    std::vector<std::string> assetPackName{"textures_bundle"};
    engine::Handle<engine::Slider> progressSlider;
    engine::Handle<engine::Text> progressText;

    static void describe(engine::ComponentType::Builder<AssetPackLoader>& type);

    // Queries the state of `names`; the answer goes to OnGetAssetPackState.
    void CheckAndDownloadAssetPack(const std::vector<std::string>& names);
    void OnGetAssetPackState(int requestId, const std::vector<engine::AssetPackState>& states);
    // Opens the bundle of the first pack (shared with the texture service),
    // then loads the menu whatever the outcome.
    void LoadAssetPack();
    // Loads "SampleScene" alone; later calls do nothing.
    void loadScene();
    // Queries the state again and starts the download unless it failed.
    void StartDownloadAssetPack(const std::vector<std::string>& names);
    // Shows a progress report; the report of 1 (or a completed one) loads the menu.
    void OnDownloadProgress(const engine::AssetPackState& info);

    // "1 KB" for 1536 bytes: whole GB, MB or KB from 2^30, 2^20 and 1024 bytes up, else B.
    static std::string FormatBytes(uint64_t bytes);
    // "100% Завантаження...\n(5 MB / 5 MB)": the rounded percentage and both sizes.
    static std::string progressLine(float progress, uint64_t bytesDone, uint64_t totalSize);

protected:
    void start() override;

private:
    // Logs `message` as an error, shows it and goes on to the menu after the pause.
    void failAndContinue(const std::string& message);

    bool sceneRequested_ = false;
    bool failing_ = false;
};
