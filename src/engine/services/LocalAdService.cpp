/*
 * Imitates an ad network with countdowns. cache starts a timer per type, show uses up a loaded
 * type, and update moves the timers and closes a panel whose time is up. The end of a panel or a
 * banner caches its type again, which starts the next round. Outcomes, failures included, go
 * through report, and update hands them out.
 */
#include "engine/services/LocalAdService.h"

#include "engine/services/Log.h"
#include "engine/services/Settings.h"

#include <charconv>

namespace engine {

namespace {
constexpr int kTypes[] = {AdService::Interstitial, AdService::Banner, AdService::RewardedVideo};

// Gives the fallback for text that is empty, not fully numeric, negative or NaN. "2.5" gives 2.5,
// while "2s" gives the fallback because parsing stops before the "s".
float secondsSetting(const std::string& key, float fallback)
{
    std::string text = Settings::get(key);
    float value = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(value >= 0.0f))
        return fallback;
    return value;
}
} // namespace

LocalAdService::LocalAdService()
{
    std::string mode = Settings::get("ads.mode", "local");
    if (mode == "off")
        mode_ = Mode::Off;
    else if (mode == "failing")
        mode_ = Mode::Failing;
    else if (mode != "local")
        Log::warning("LocalAdService: unknown ads.mode \"" + mode + "\", using local");
    loadSeconds_ = secondsSetting("ads.loadSeconds", 2.0f);
    interstitialSeconds_ = secondsSetting("ads.interstitialSeconds", 3.0f);
    rewardedSeconds_ = secondsSetting("ads.rewardedSeconds", 5.0f);
    bannerAllowed_ = Settings::getBool("ads.banner", false);
}

void LocalAdService::initialise(const std::string& appKey, int types)
{
    appKey_ = appKey;
    initialised_ = true;
    cache(types);
}

void LocalAdService::cache(int type)
{
    if (mode_ == Mode::Off)
        return;
    for (int flag : kTypes) {
        // A type already loading or loaded keeps its timer, so repeated calls do not delay it.
        if ((type & flag) == 0 || loading_.count(flag) != 0)
            continue;
        if (flag == Banner && !bannerAllowed_)
            continue;
        loading_[flag] = loadSeconds_;
    }
}

bool LocalAdService::isLoaded(int type)
{
    bool any = false;
    for (int flag : kTypes) {
        if ((type & flag) == 0)
            continue;
        auto found = loading_.find(flag);
        // A single requested type without a finished timer makes the whole answer false.
        if (found == loading_.end() || found->second > 0.0f)
            return false;
        any = true;
    }
    // Still false when `type` holds none of the known flags, as with 0.
    return any;
}

void LocalAdService::show(int style, const std::string& placement, OwnerAlive owner, ResultCallback onResult)
{
    int type = typeOfStyle(style);
    // The banner and the panel are tracked apart, so one can be up while the other is shown.
    bool busy = type == Banner ? bannerShown_ : panel_.has_value();
    if (type == 0 || busy || !isLoaded(type) || mode_ == Mode::Failing) {
        // The load is not used up here: a refused show leaves the type's timer as it was.
        report(std::move(owner), std::move(onResult), Result::Failed);
        return;
    }
    // The show consumes the load. If the entry stayed, the later cache call would skip this type
    // and it would count as loaded at once.
    loading_.erase(type);
    if (type == Banner) {
        bannerShown_ = true;
        report(std::move(owner), std::move(onResult), Result::Completed);
        return;
    }
    panel_ = Panel{style, placement, type == Interstitial ? interstitialSeconds_ : rewardedSeconds_};
    panelOwner_ = std::move(owner);
    panelCallback_ = std::move(onResult);
}

void LocalAdService::hideBanner()
{
    if (!bannerShown_)
        return;
    bannerShown_ = false;
    cache(Banner);
}

void LocalAdService::closePanel()
{
    if (panel_)
        finishPanel(typeOfStyle(panel_->style) == RewardedVideo ? Result::Skipped : Result::Completed);
}

void LocalAdService::finishPanel(Result result)
{
    // Read before the reset below, which discards the style.
    int type = typeOfStyle(panel_->style);
    panel_.reset();
    report(std::move(panelOwner_), std::move(panelCallback_), result);
    // A moved-from object need not be empty, so both are cleared to drop what they hold.
    panelOwner_ = nullptr;
    panelCallback_ = nullptr;
    cache(type);
}

void LocalAdService::update(float seconds)
{
    // Comes before the timers, so the result of a panel that ends below waits for a later update.
    deliverReports();
    // Runs before the panel can end, so a timer restarted by finishPanel keeps its full length in
    // this update. Values fall below 0 and still mean loaded: 0.5 less 0.75 gives -0.25.
    for (auto& [flag, left] : loading_)
        left -= seconds;
    if (panel_) {
        panel_->secondsLeft -= seconds;
        if (panel_->secondsLeft <= 0.0f)
            finishPanel(Result::Completed);
    }
}

} // namespace engine
