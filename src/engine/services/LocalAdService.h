#pragma once

#include "engine/services/AdService.h"

#include <map>
#include <optional>
#include <string>

namespace engine {

// The desktop's ad service: no network, only timers and a placeholder.
//
// A type is loaded "ads.loadSeconds" (2) after it is cached, and again that
// long after each of its shows ends. The banner loads only when "ads.banner"
// is true; its show puts up a marked strip until hideBanner() and reports
// completed once it is up. Any other show puts up the placeholder panel
// (drawn by the interface layer from panel()): an interstitial closes itself
// after "ads.interstitialSeconds" (3) and reports completed; a rewarded video
// reports completed after "ads.rewardedSeconds" (5), skipped when the panel
// is closed earlier. "ads.mode" "off" loads nothing; "failing" loads, but
// every show reports failed. A show of a type not loaded, or while the panel
// is up, reports failed. The application key is kept, never logged.
class LocalAdService : public AdService {
public:
    // The placeholder panel while it is up.
    struct Panel {
        int style = 0;
        std::string placement;
        // Seconds until the panel closes by itself.
        float secondsLeft = 0.0f;
    };

    // Reads the "ads.*" settings.
    LocalAdService();

    void initialise(const std::string& appKey, int types) override;
    void cache(int type) override;
    bool isLoaded(int type) override;
    void show(int style, const std::string& placement, OwnerAlive owner, ResultCallback onResult) override;
    void hideBanner() override;
    void update(float seconds) override;

    // The panel, when one is up.
    const std::optional<Panel>& panel() const { return panel_; }
    // Closes the panel now (its close button): a rewarded video closed
    // before its end reports skipped, an interstitial completed.
    void closePanel();
    // True while the banner strip is up.
    bool bannerShown() const { return bannerShown_; }
    bool initialised() const { return initialised_; }

private:
    enum class Mode { Local, Off, Failing };
    void finishPanel(Result result);

    Mode mode_ = Mode::Local;
    float loadSeconds_ = 2.0f;
    float interstitialSeconds_ = 3.0f;
    float rewardedSeconds_ = 5.0f;
    bool bannerAllowed_ = false;
    bool initialised_ = false;
    std::string appKey_;
    // Per type flag: seconds until it is loaded (0 or less: loaded).
    std::map<int, float> loading_;
    std::optional<Panel> panel_;
    OwnerAlive panelOwner_;
    ResultCallback panelCallback_;
    bool bannerShown_ = false;
};

} // namespace engine
