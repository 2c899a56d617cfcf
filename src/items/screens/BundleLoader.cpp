/*
 * Loads the pictures of the skin-texture bundle in a coroutine, spread over frames, and reports
 * each step in a text. start decides whether there is anything to retrieve and hands the list to
 * loadBundles, which waits for the request and then walks the bundle's assets. Every report goes
 * through append.
 */
#include "items/screens/BundleLoader.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/services/AssetPackBundle.h"
#include "engine/services/AssetPackRequest.h"
#include "engine/services/AssetPackService.h"
#include "engine/ui/Text.h"
#include "items/ui/GlobalAssetDeliveryManager.h"

#include <memory>

void BundleLoader::describe(engine::ComponentType::Builder<BundleLoader>& type)
{
    type.field("logs", &BundleLoader::logs);
}

void BundleLoader::start()
{
    std::vector<std::string> names;
    if (engine::AssetPackService::current().isDownloaded(GlobalAssetDeliveryManager::kBundleName))
        names.push_back(GlobalAssetDeliveryManager::kBundleName);
    // Passed by value because the coroutine outlives start; its own copy of the list stays valid
    // across the waits.
    startCoroutine(loadBundles(std::move(names)));
}

engine::Routine BundleLoader::loadBundles(std::vector<std::string> names)
{
    for (const std::string& name : names) {
        std::shared_ptr<engine::AssetPackRequest> request = engine::AssetPackService::current().retrieve(name);
        while (!request->done)
            co_await engine::NextFrame{};
        if (request->error != engine::AssetPackError::None || !request->bundle) {
            // A finished request can lack a bundle without naming an error; that case is reported
            // as BundleMalformed.
            const engine::AssetPackError error =
                request->error == engine::AssetPackError::None ? engine::AssetPackError::BundleMalformed : request->error;
            append("Couldn't load bundle " + name + " : " + engine::assetPackErrorName(error));
            continue;
        }
        // This shared pointer keeps the bundle alive while the loop is suspended between pictures.
        std::shared_ptr<engine::AssetPackBundle> bundle = request->bundle;
        for (const std::string& asset : bundle->assetNames()) {
            // One picture per frame, so a large bundle never stalls the screen.
            co_await engine::NextFrame{};
            if (auto file = bundle->spriteFile(asset))
                engine::Texture::loadPng(*file);
            append("Finished load of " + asset);
        }
    }
}

void BundleLoader::append(const std::string& line)
{
    if (engine::Text* text = logs.get())
        text->text += line;
}
