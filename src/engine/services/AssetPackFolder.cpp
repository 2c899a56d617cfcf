#include "engine/services/AssetPackFolder.h"

#include "engine/services/Application.h"
#include "engine/services/AssetPackBundle.h"
#include "engine/services/Log.h"
#include "engine/services/Resources.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace engine {

namespace {
bool isPlainName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != ".." &&
           Resources::isSafePath(name);
}
} // namespace

std::optional<std::filesystem::path> AssetPackFolder::bundleFolder(const std::string& bundleName)
{
    if (!isPlainName(bundleName)) {
        Log::warning("AssetPackFolder: refused the bundle name \"" + bundleName + "\"");
        return std::nullopt;
    }
    for (const auto& root : Application::contentRoots()) {
        std::filesystem::path folder = root / "packs" / bundleName;
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / "bundle.json", error))
            return folder;
    }
    return std::nullopt;
}

std::filesystem::path AssetPackFolder::deliveredMark(const std::string& bundleName)
{
    return Application::persistentDataPath() / "packs" / (bundleName + ".delivered");
}

bool AssetPackFolder::isDownloaded(const std::string& bundleName)
{
    std::error_code error;
    return isPlainName(bundleName) && std::filesystem::exists(deliveredMark(bundleName), error);
}

std::shared_ptr<AssetPackRequest> AssetPackFolder::retrieve(const std::string& bundleName)
{
    auto request = std::make_shared<AssetPackRequest>();
    request->bundleName = bundleName;
    request->done = true;
    std::optional<std::filesystem::path> folder = bundleFolder(bundleName);
    if (!folder) {
        request->error = AssetPackError::PackNotFound;
        return request;
    }
    std::set<std::string, std::less<>> sprites;
    std::optional<std::string> index = Resources::readFile(*folder / "bundle.json");
    nlohmann::json data = index ? nlohmann::json::parse(*index, nullptr, false) : nlohmann::json();
    const auto list = data.is_object() ? data.find("sprites") : data.end();
    if (!data.is_object() || list == data.end() || !list->is_array()) {
        Log::error("AssetPackFolder: the index of the bundle \"" + bundleName + "\" is malformed");
        request->error = AssetPackError::BundleMalformed;
        return request;
    }
    for (const auto& name : *list)
        if (name.is_string() && isPlainName(name.get<std::string>()))
            sprites.insert(name.get<std::string>());
    request->downloadProgress = 1.0f;
    request->bundle = std::make_shared<AssetPackBundle>(bundleName, *folder, std::move(sprites));

    std::error_code error;
    std::filesystem::create_directories(deliveredMark(bundleName).parent_path(), error);
    std::ofstream(deliveredMark(bundleName)) << bundleName << "\n";
    return request;
}

} // namespace engine
