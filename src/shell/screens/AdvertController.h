#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <glm/vec2.hpp>
#include <string>

namespace engine {
class Scene;
}

// The long-lived ad controller: initialises the ad service and caches an
// interstitial and a rewarded video each time a copy is created, counts the
// player's taps ("ActionsMade") and shows an interstitial at the threshold,
// and reads the remote switch "ADV" at each scene load until one read
// succeeds. A later copy removes itself.
class AdvertController : public engine::Component {
public:
    static inline engine::Handle<AdvertController> instance;
    static inline bool canCountActions = true;
    static inline bool isNewAdvSystemActive = false;
    static inline bool doesInfoWereLoaded = false;
    static inline int countOfActionsBeforeADV = 60;
    static inline bool canShowWarningPanel = true;

    static constexpr float swipeThreshold = 50.0f;

    engine::ObjectHandle warningPanel;
    int actionsMaded = 0;

    static void describe(engine::ComponentType::Builder<AdvertController>& type);

    // Shows an interstitial now when one is loaded.
    void ShowAd();
    // Reads the remote switch unless it was read already.
    void loadADVPriority();
    void OnSceneLoaded(engine::Scene& scene);
    // Counts one tap (invoked 0.1 s after a tap's release).
    void OnScreenClicked();
    // Takes over a read of "ADV": both children are parsed first and taken
    // over only when the count parses as a 32-bit integer. True when taken.
    static bool applySwitch(const std::string& activeText, bool hasActive, const std::string& countText);
    // Back to the start-of-process values (tests).
    static void resetStatics();

protected:
    void awake() override;
    void update() override;

private:
    // Shows a copy of `warningPanel` and the interstitial 1.7 s later (the
    // copy is removed when the ad shows). Nothing in the game starts it; it
    // is in the method table for scene bindings.
    void ShowWarningPanel();

    glm::vec2 touchStartPosition{0.0f};
    engine::ObjectHandle warningPanelClone;
};
