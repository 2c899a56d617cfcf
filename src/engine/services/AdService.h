#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// The ad service. Types are flags: interstitial 1, banner 2, rewarded video
// 4; show styles are 1 (interstitial), 2 (banner) and 32 (rewarded video).
// Every show reports exactly one result on the main thread in a later
// frame; a result whose owner is gone is dropped. The process-wide current()
// service is a stand-in with no ad loaded until the full service is set.
class AdService {
public:
    enum Type { Interstitial = 1, Banner = 2, RewardedVideo = 4 };
    enum class Result { Completed, Skipped, Failed };
    using ResultCallback = std::function<void(Result)>;
    // Tells whether the owner of a callback is still there.
    using OwnerAlive = std::function<bool()>;

    virtual ~AdService() = default;

    // True when an ad of `type` is loaded and can be shown now.
    virtual bool isLoaded(int type);
    // Shows an ad in `style` for `placement` and reports its result to
    // `onResult` unless `owner` says its owner is gone.
    virtual void show(int style, const std::string& placement, OwnerAlive owner, ResultCallback onResult);

    // The service in use; the stand-in until another is set.
    static AdService& current();
    // Sets the service in use (null: back to the stand-in).
    static void setCurrent(std::shared_ptr<AdService> service);
};

} // namespace engine
