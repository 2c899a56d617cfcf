#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The ad service. Types are flags: interstitial 1, banner 2, rewarded video
// 4; show styles are 1 (interstitial), 2 (banner) and 32 (rewarded video).
// Every show reports exactly one result on the main thread in a later
// frame; a result whose owner is gone is dropped. The process-wide current()
// service is a stand-in with no ad loaded until another is set (the game
// sets a LocalAdService at start-up).
class AdService {
public:
    enum Type { Interstitial = 1, Banner = 2, RewardedVideo = 4 };
    enum Style { InterstitialStyle = 1, BannerStyle = 2, RewardedVideoStyle = 32 };
    enum class Result { Completed, Skipped, Failed };
    using ResultCallback = std::function<void(Result)>;
    // Tells whether the owner of a callback is still there.
    using OwnerAlive = std::function<bool()>;

    virtual ~AdService() = default;

    // Starts the service with the application key and caches `types`.
    virtual void initialise(const std::string& appKey, int types);
    // Starts loading an ad of each type in the flags `type`.
    virtual void cache(int type);
    // True when an ad of every type in the flags `type` is loaded (and the
    // flags name at least one type), so it can be shown now.
    virtual bool isLoaded(int type);
    // Shows an ad in `style` for `placement` and reports its result to
    // `onResult` (may be empty) unless `owner` (may be empty) says its owner
    // is gone.
    virtual void show(int style, const std::string& placement, OwnerAlive owner, ResultCallback onResult);
    // Takes the banner down, if it is up.
    virtual void hideBanner();
    // Advances the service by one frame of `seconds`: delivers the results
    // reported before this call and runs the timers. The game calls it once
    // per frame. This stand-in reports every show as failed.
    virtual void update(float seconds);

    // The type flag of a show style (0 for an unknown style).
    static int typeOfStyle(int style);

    // The service in use; the stand-in until another is set.
    static AdService& current();
    // Sets the service in use (null: back to the stand-in).
    static void setCurrent(std::shared_ptr<AdService> service);

protected:
    // Queues `result` for `onResult`; update() delivers it, unless `owner`
    // says its owner is gone by then.
    void report(OwnerAlive owner, ResultCallback onResult, Result result);
    // Delivers the results queued before this call, oldest first; what a
    // callback queues waits for the next call.
    void deliverReports();

private:
    struct Report {
        OwnerAlive owner;
        ResultCallback onResult;
        Result result;
    };
    std::vector<Report> reports_;
};

} // namespace engine
