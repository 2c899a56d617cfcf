/*
 * Answers each show with a failure and provides the result queue that derived services can use. A
 * result is queued during show() and reaches its callback in a later update(), after show() has
 * returned. The service in use sits in one process-wide slot.
 */
#include "engine/services/AdService.h"

#include "engine/services/Log.h"

#include <exception>

namespace engine {

namespace {
std::shared_ptr<AdService>& slot()
{
    static std::shared_ptr<AdService> service;
    return service;
}
} // namespace

void AdService::initialise(const std::string&, int) {}

void AdService::cache(int) {}

bool AdService::isLoaded(int) { return false; }

void AdService::show(int, const std::string& placement, OwnerAlive owner, ResultCallback onResult)
{
    Log::warning("AdService: no ad is loaded for \"" + placement + "\"");
    report(std::move(owner), std::move(onResult), Result::Failed);
}

void AdService::hideBanner() {}

void AdService::update(float) { deliverReports(); }

void AdService::report(OwnerAlive owner, ResultCallback onResult, Result result)
{
    reports_.push_back({std::move(owner), std::move(onResult), result});
}

void AdService::deliverReports()
{
    std::vector<Report> due;
    // Emptying the queue first lets a callback call show() without changing the list being walked.
    due.swap(reports_);
    for (auto& entry : due) {
        // The owner is asked right before its own callback, so one destroyed by an earlier
        // callback in this batch is noticed.
        if (!entry.onResult || (entry.owner && !entry.owner()))
            continue;
        // A throwing callback is logged and the remaining results are still delivered.
        try {
            entry.onResult(entry.result);
        } catch (const std::exception& error) {
            Log::error(std::string("AdService: a result callback failed: ") + error.what());
        } catch (...) {
            Log::error("AdService: a result callback failed");
        }
    }
}

int AdService::typeOfStyle(int style)
{
    switch (style) {
    case InterstitialStyle:
        return Interstitial;
    case BannerStyle:
        return Banner;
    case RewardedVideoStyle:
        return RewardedVideo;
    default:
        return 0;
    }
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
