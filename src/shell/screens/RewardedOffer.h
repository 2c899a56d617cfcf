#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"

#include <string>

// What the rewarded offers share: a tap opens the confirmation when an ad is
// ready, or waits up to 45 s for a rewarded video behind the loading panel;
// the confirmation's yes shows the ad, and the offer is paid when that one
// show reports completed (a rewarded video, else an interstitial), once.
class RewardedOffer : public engine::Component {
public:
    static constexpr int kWaitSeconds = 45;

    engine::Handle<engine::Button> yes;
    engine::Handle<engine::Button> no;
    engine::ObjectHandle panel;
    engine::ObjectHandle innerpanel;
    engine::ObjectHandle panelWithADLoadingStatus;

    // The offer tap: the confirmation when a rewarded video or an
    // interstitial is loaded, else the wait routine (never a second one
    // while one runs).
    void showPanel();
    // Closes the confirmation and unbinds its buttons.
    void hidePanel();

    // True while the wait routine runs.
    bool isWaiting() const { return wait_ != 0; }

protected:
    template <class T>
    static void describeOffer(engine::ComponentType::Builder<T>& type)
    {
        type.field("yes", &RewardedOffer::yes)
            .field("no", &RewardedOffer::no)
            .field("panel", &RewardedOffer::panel)
            .field("innerpanel", &RewardedOffer::innerpanel)
            .field("panelWithADLoadingStatus", &RewardedOffer::panelWithADLoadingStatus)
            .method("showPanel", &RewardedOffer::showPanel)
            .method("hidePanel", &RewardedOffer::hidePanel);
    }

    // Binds the offer's own button to `tapped`.
    void bindOwnButton();
    // The offer's own tap (showPanel, or more before it).
    virtual void tapped() { showPanel(); }
    // The confirmation's yes.
    virtual void yesAction() = 0;
    // The wait ended without a rewarded video (45 s, or the loading panel
    // closed): the error toast; the offer may do more.
    virtual void waitFailed();
    // The ad the yes asked for reported completed.
    virtual void adCompleted() = 0;

    // Shows a rewarded video for `placement`, else an interstitial; the
    // show's completion calls adCompleted once. A later show, or
    // cancelReward, drops the earlier show's payment. False when no ad was
    // loaded (nothing shown).
    bool showAd(const std::string& placement);
    // Drops the payment of the show that is on.
    void cancelReward() { ++currentShow_; }

    void hideLoadingPanel();

    void onDisable() override;

private:
    void openConfirmation();
    engine::Routine CheckAdLoading();
    void stopWaiting();

    engine::RoutineId wait_ = 0;
    int currentShow_ = 0;
};
