/*
 * Shows an interstitial that is already loaded, either on a click of the object's own button or
 * through the registered method; both end in the same static check.
 */
#include "shell/screens/ShowAdd.h"

#include "engine/core/GameObject.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"

void ShowAdd::describe(engine::ComponentType::Builder<ShowAdd>& type)
{
    type.method("LoadInterstitialAd", &ShowAdd::LoadInterstitialAd);
}

void ShowAdd::showInterstitialIfLoaded()
{
    auto& ads = engine::AdService::current();
    if (ads.isLoaded(engine::AdService::Interstitial))
        ads.show(engine::AdService::InterstitialStyle, "", nullptr, nullptr);
}

void ShowAdd::bindOwnButton(engine::Component& component)
{
    if (auto* button = component.gameObject().getComponent<engine::Button>())
        button->onClick.addListener([] { showInterstitialIfLoaded(); });
}

void ShowAdd::start() { bindOwnButton(*this); }

// Starts no loading, whatever its name says: without a loaded interstitial nothing happens.
void ShowAdd::LoadInterstitialAd() { showInterstitialIfLoaded(); }
