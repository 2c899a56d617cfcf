#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

// A button that shows an interstitial, when one is loaded, on each click.
class ShowAdd : public engine::Component {
public:
    static void describe(engine::ComponentType::Builder<ShowAdd>& type);

    void LoadInterstitialAd();

    // Shows an interstitial with the service's default placement when one
    // is loaded (shared by the interstitial buttons).
    static void showInterstitialIfLoaded();
    // Binds `component`'s own button to showInterstitialIfLoaded.
    static void bindOwnButton(engine::Component& component);

protected:
    void start() override;
};
