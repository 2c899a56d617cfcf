/*
 * One texture bundle is loaded by coroutines, and sprites are served from it by name. awake starts
 * LoadAssetBundleFastFollow, which passes a pack already downloaded to LoadAssetBundleFromCache
 * and otherwise retrieves it and lets UnpackSimulation hold it back for a while; both paths end by
 * setting assetBundle. Lookups test that pointer without waiting and keep their results in
 * sprites_.
 */
#include "items/ui/GlobalAssetDeliveryManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "engine/services/AssetPackBundle.h"
#include "engine/services/AssetPackRequest.h"
#include "engine/services/AssetPackService.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <array>
#include <cctype>

engine::Handle<GlobalAssetDeliveryManager> GlobalAssetDeliveryManager::Instance;

void GlobalAssetDeliveryManager::awake()
{
    // Only the kept instance loads, so a copy never disturbs its bundle.
    if (Instance && Instance.get() != this) {
        engine::Engine::current().world().destroy(gameObject());
        return;
    }
    Instance = handleAs<GlobalAssetDeliveryManager>();
    engine::GameObject::dontDestroyOnLoad(gameObject());
    startCoroutine(LoadAssetBundleFastFollow());
}

engine::Routine GlobalAssetDeliveryManager::LoadAssetBundleFastFollow()
{
    auto& service = engine::AssetPackService::current();
    if (service.isDownloaded(kBundleName)) {
        startCoroutine(LoadAssetBundleFromCache());
        co_return;
    }
    // Set on the download path only; a pack that is already downloaded leaves bundleRequest null.
    bundleRequest = service.retrieve(kBundleName);
    std::shared_ptr<engine::AssetPackRequest> request = bundleRequest;
    while (!request->done) {
        [[maybe_unused]] float progress = request->downloadProgress;
        co_await engine::NextFrame{};
    }
    // On an error assetBundle stays null, so lookups go on answering null for everything but
    // "sticker".
    if (request->error != engine::AssetPackError::None)
        co_return;
    startCoroutine(UnpackSimulation(request));
}

// The request is taken by value so that the coroutine shares ownership of it across its
// suspensions.
engine::Routine GlobalAssetDeliveryManager::UnpackSimulation(std::shared_ptr<engine::AssetPackRequest> request)
{
    float unpacked = 0.0f;
    while (unpacked < 1.0f) {
        co_await engine::NextFrame{};
        // At 0.2 per second the sum reaches 1 after about 5 s; a frame of 0.02 s adds 0.004. Until
        // then lookups still find no bundle.
        unpacked += kUnpackRate * engine::Time::deltaTime();
    }
    assetBundle = request->bundle;
}

engine::Routine GlobalAssetDeliveryManager::LoadAssetBundleFromCache()
{
    std::shared_ptr<engine::AssetPackRequest> request = engine::AssetPackService::current().retrieve(kBundleName);
    while (!request->done)
        co_await engine::NextFrame{};
    if (request->error != engine::AssetPackError::None) {
        engine::Log::error(std::string("Помилка завантаження з кешу: ") + engine::assetPackErrorName(request->error));
        co_return;
    }
    assetBundle = request->bundle;
}

std::string GlobalAssetDeliveryManager::assetName(const std::string& gun_key, const std::string& skin_key)
{
    // The rename needs the exact key and happens before spaces are removed: "desert eagle" with
    // "code red" gives "deaglecodered".
    std::string name = (gun_key == "desert eagle" ? std::string("deagle") : gun_key) + skin_key;
    std::erase_if(name, [](char c) { return c == ' ' || c == '-'; });
    return name;
}

bool GlobalAssetDeliveryManager::isBlacklisted(const std::string& assetName)
{
    static constexpr std::array<const char*, 3> kNoTexture{"g22flock", "m4flock", "uspghosts"};
    std::string lower = assetName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return c < 128 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c); });
    return std::find(kNoTexture.begin(), kNoTexture.end(), lower) != kNoTexture.end();
}

std::shared_ptr<engine::Sprite> GlobalAssetDeliveryManager::getGunSprite(const std::string& gun_key,
                                                                         const std::string& skin_key)
{
    if (gun_key == "sticker")
        return engine::SpriteLibrary::loadSprite("Stickers/9livesswap");
    const std::string name = assetName(gun_key, skin_key);
    // This null is returned before the cache is touched, so a skin asked for too early can still
    // be found once the bundle is there.
    if (isBlacklisted(name) || !assetBundle)
        return nullptr;
    if (auto cached = sprites_.find(name); cached != sprites_.end())
        return cached->second;
    std::shared_ptr<engine::Sprite> sprite;
    if (auto file = assetBundle->spriteFile(name))
        if (auto texture = engine::Texture::loadPng(*file))
            sprite = std::make_shared<engine::Sprite>(texture, engine::Rect{}, glm::vec2{0.5f, 0.5f}, name);
    // A null result is stored too, so a missing file or an unreadable picture is tried only once
    // per name.
    sprites_.emplace(name, sprite);
    return sprite;
}

std::shared_ptr<engine::Sprite> GlobalAssetDeliveryManager::gunSpriteOrNull(const std::string& gun_key,
                                                                            const std::string& skin_key)
{
    GlobalAssetDeliveryManager* manager = Instance.get();
    return manager ? manager->getGunSprite(gun_key, skin_key) : nullptr;
}
