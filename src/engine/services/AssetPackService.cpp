#include "engine/services/AssetPackService.h"

#include "engine/services/AssetPackFolder.h"

namespace engine {

namespace {
std::shared_ptr<AssetPackService>& slot()
{
    static std::shared_ptr<AssetPackService> service;
    return service;
}
} // namespace

AssetPackService& AssetPackService::current()
{
    if (!slot())
        slot() = std::make_shared<AssetPackFolder>();
    return *slot();
}

void AssetPackService::setCurrent(std::shared_ptr<AssetPackService> service)
{
    slot() = std::move(service);
}

} // namespace engine
