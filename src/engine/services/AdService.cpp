#include "engine/services/AdService.h"

#include "engine/services/Log.h"

namespace engine {

namespace {
std::shared_ptr<AdService>& slot()
{
    static std::shared_ptr<AdService> service;
    return service;
}
} // namespace

bool AdService::isLoaded(int) { return false; }

void AdService::show(int, const std::string& placement, OwnerAlive, ResultCallback)
{
    // Nothing is ever loaded here, so callers never get this far.
    Log::warning("AdService: no ad is loaded for \"" + placement + "\"");
}

AdService& AdService::current()
{
    if (!slot())
        slot() = std::make_shared<AdService>();
    return *slot();
}

void AdService::setCurrent(std::shared_ptr<AdService> service)
{
    slot() = std::move(service);
}

} // namespace engine
