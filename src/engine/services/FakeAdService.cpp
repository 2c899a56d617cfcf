/*
 * Records what the caller asks of an ad service and leaves the outcome to the test. A show stays
 * in the list until finish marks it and reports its result, which a later update delivers.
 */
#include "engine/services/FakeAdService.h"

namespace engine {

void FakeAdService::initialise(const std::string& key, int types)
{
    appKey = key;
    // Only recorded: caching does not change `loaded`.
    cache(types);
}

void FakeAdService::cache(int type) { cached.push_back(type); }

// Every requested bit must be set: with `loaded` 5, type 4 is loaded but type 6 is not.
bool FakeAdService::isLoaded(int type) { return type != 0 && (loaded & type) == type; }

void FakeAdService::show(int style, const std::string& placement, OwnerAlive owner, ResultCallback onResult)
{
    shows.push_back({style, placement, std::move(owner), std::move(onResult), false});
}

void FakeAdService::hideBanner() { ++bannerHides; }

bool FakeAdService::finish(size_t index, Result result)
{
    if (index >= shows.size() || shows[index].finished)
        return false;
    shows[index].finished = true;
    report(shows[index].owner, shows[index].onResult, result);
    return true;
}

bool FakeAdService::finishLast(Result result) { return !shows.empty() && finish(shows.size() - 1, result); }

bool FakeAdService::finishLastNow(Result result)
{
    bool ended = finishLast(result);
    // Runs even when nothing was ended, so results queued earlier arrive too.
    update(0.0f);
    return ended;
}

} // namespace engine
