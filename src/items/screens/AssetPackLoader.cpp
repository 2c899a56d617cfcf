/*
 * Gets the asset pack ready and then moves on to the menu scene. start asks the service for the
 * pack's state: a completed pack is loaded at once, and any other state leads to a download whose
 * reports drive the slider and the text. Full progress requests the scene directly, and a reported
 * failure requests it after a pause. The routes meet in loadScene, where sceneRequested_ lets only
 * the first request through. Answers from the service arrive in callbacks that hold a handle to
 * this component.
 */
#include "items/screens/AssetPackLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/services/AssetPackBundle.h"
#include "engine/services/AssetPackService.h"
#include "engine/services/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {
std::string withName(const std::string& pattern, const std::string& name)
{
    std::string text = pattern;
    // Only the first "{0}" is replaced, and a pattern without one comes back unchanged.
    if (auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, name);
    return text;
}
} // namespace

void AssetPackLoader::describe(engine::ComponentType::Builder<AssetPackLoader>& type)
{
    type.field("assetPackName", &AssetPackLoader::assetPackName)
        .field("progressSlider", &AssetPackLoader::progressSlider)
        .field("progressText", &AssetPackLoader::progressText);
    type.method("LoadAssetPack", &AssetPackLoader::LoadAssetPack);
    // failAndContinue passes this same name to invoke, so the two strings must stay equal.
    type.method("loadScene", &AssetPackLoader::loadScene);
}

void AssetPackLoader::start()
{
    CheckAndDownloadAssetPack(assetPackName);
}

void AssetPackLoader::CheckAndDownloadAssetPack(const std::vector<std::string>& names)
{
    // The answer may come after this component is gone, so the callback keeps a handle instead of
    // this and drops the answer when the handle gives null.
    engine::Handle<AssetPackLoader> self = handleAs<AssetPackLoader>();
    engine::AssetPackService::current().getAssetPackStates(
        names, [self](int requestId, const std::vector<engine::AssetPackState>& states) {
            if (AssetPackLoader* loader = self.get())
                loader->OnGetAssetPackState(requestId, states);
        });
}

void AssetPackLoader::OnGetAssetPackState(int, const std::vector<engine::AssetPackState>& states)
{
    // With several names configured, only the first appears in the messages, and only the first
    // state decides what happens next.
    const std::string name = assetPackName.empty() ? std::string() : assetPackName.front();
    if (states.empty()) {
        failAndContinue("Не вдалося отримати стан для вказаного asset pack.");
        return;
    }
    if (states.front().status == engine::AssetPackStatus::Completed) {
        engine::Log::info(withName("Asset Pack {0} вже завантажено.", name));
        LoadAssetPack();
        // LoadAssetPack has already requested the scene by now, so this second call returns at the
        // guard in loadScene.
        loadScene();
        return;
    }
    engine::Log::info(withName("Asset Pack {0} ще не завантажено, починаємо завантаження.", name));
    StartDownloadAssetPack(assetPackName);
}

void AssetPackLoader::LoadAssetPack()
{
    auto& service = engine::AssetPackService::current();
    const std::string name = assetPackName.empty() ? std::string() : assetPackName.front();
    std::optional<std::filesystem::path> folder = service.assetPackPath(name);
    std::error_code error;
    // An unknown path and a path that is not a directory are handled alike; the error_code
    // overload keeps the check from throwing.
    if (!folder || !std::filesystem::is_directory(*folder, error)) {
        engine::Log::error("Asset Bundle не знайдено за шляхом: " + (folder ? folder->string() : std::string()));
    } else if (!service.loadBundle(name, *folder)) {
        engine::Log::error("Не вдалося завантажити Asset Bundle.");
    } else {
        // The bundle stays loaded in the service, where the texture service
        // finds the same copy. Bundles carry pictures only, so there is no
        // object to place in the scene.
        engine::Log::info("Asset Bundle завантажено успішно!");
    }
    // Runs after success and failure alike, so a pack that cannot be loaded does not keep the
    // player from the menu.
    loadScene();
}

void AssetPackLoader::loadScene()
{
    if (sceneRequested_)
        return;
    // Set before the load is requested, so repeated progress reports, a delayed invoke or a direct
    // call cannot load the menu twice.
    sceneRequested_ = true;
    engine::SceneManager::loadScene(kMenuScene);
}

void AssetPackLoader::StartDownloadAssetPack(const std::vector<std::string>& names)
{
    engine::Handle<AssetPackLoader> self = handleAs<AssetPackLoader>();
    auto& service = engine::AssetPackService::current();
    // The state is asked for again so that a pack already marked as failed is reported instead of
    // downloaded. The names are captured by copy because the callback may outlive the reference
    // passed in.
    service.getAssetPackStates(names, [self, names](int, const std::vector<engine::AssetPackState>& states) {
        AssetPackLoader* loader = self.get();
        if (!loader || states.empty())
            return;
        if (states.front().status == engine::AssetPackStatus::Failed) {
            loader->failAndContinue(withName("Завантаження {0} не вдалося.", states.front().name));
            return;
        }
        // The inner callback takes the handle too, not the loader pointer, because progress
        // reports can arrive long after this check.
        engine::AssetPackService::current().downloadAssetPacks(names, [self](const engine::AssetPackState& info) {
            if (AssetPackLoader* owner = self.get())
                owner->OnDownloadProgress(info);
        });
    });
}

void AssetPackLoader::OnDownloadProgress(const engine::AssetPackState& info)
{
    if (info.status == engine::AssetPackStatus::Failed) {
        failAndContinue(withName("Завантаження {0} не вдалося.", info.name));
        return;
    }
    const float progress = info.transferProgress();
    if (engine::Slider* slider = progressSlider.get())
        slider->setValue(progress);
    const std::string line = progressLine(progress, info.bytesDownloaded, info.totalSize);
    // The test uses the fraction, not the rounded percentage: at 0.996 the text already says 100%,
    // but the scene is not requested yet.
    if (progress >= 1.0f) {
        // Further reports at full progress find the flag set, so the final line is logged only
        // once.
        if (!sceneRequested_) {
            std::string logged = line;
            // The on-screen line has a line break, which is replaced in the copy so that the log
            // entry stays on one line.
            std::replace(logged.begin(), logged.end(), '\n', ' ');
            engine::Log::info("AssetPackLoader: " + logged);
        }
        loadScene();
    }
    if (engine::Text* text = progressText.get())
        text->text = line;
}

std::string AssetPackLoader::progressLine(float progress, uint64_t bytesDone, uint64_t totalSize)
{
    // Halves away from zero, as the "0" number format rounds.
    const long percent = std::lround(static_cast<double>(progress) * 100.0);
    return std::to_string(percent) + "% Завантаження...\n(" + FormatBytes(bytesDone) + " / " +
           FormatBytes(totalSize) + ")";
}

std::string AssetPackLoader::FormatBytes(uint64_t bytes)
{
    constexpr uint64_t kKilo = 1024;
    constexpr uint64_t kMega = kKilo * 1024;
    constexpr uint64_t kGiga = kMega * 1024;
    // The largest unit is tested first, as a smaller one would also match. Division drops the
    // remainder, so 1536 bytes read "1 KB" and 1048575 bytes read "1023 KB".
    if (bytes >= kGiga)
        return std::to_string(bytes / kGiga) + " GB";
    if (bytes >= kMega)
        return std::to_string(bytes / kMega) + " MB";
    if (bytes >= kKilo)
        return std::to_string(bytes / kKilo) + " KB";
    return std::to_string(bytes) + " B";
}

void AssetPackLoader::failAndContinue(const std::string& message)
{
    engine::Log::error(message);
    // The message is logged and shown before the guard below, so a later failure still replaces
    // the text even though it starts no second pause.
    if (engine::Text* text = progressText.get())
        text->text = message;
    if (failing_ || sceneRequested_)
        return;
    failing_ = true;
    // The pause leaves the message on screen for a while before the menu takes over.
    invoke("loadScene", kFailurePause);
}
