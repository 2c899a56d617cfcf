/*
 * Drives a rewarded offer from tap to payment. A tap either opens the confirmation or starts a
 * routine that polls once a second for a rewarded video, with wait_ marking that it runs. Derived
 * classes supply the yes action, which calls showAd, and the payment in adCompleted. A show
 * counter links each result to the show that asked for it, so stale or repeated results pay
 * nothing.
 */
#include "shell/screens/RewardedOffer.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"
#include "handover/ErrorCheck.h"

namespace {
bool rewardedLoaded() { return engine::AdService::current().isLoaded(engine::AdService::RewardedVideo); }
bool interstitialLoaded() { return engine::AdService::current().isLoaded(engine::AdService::Interstitial); }
} // namespace

void RewardedOffer::bindOwnButton()
{
    auto* button = gameObject().getComponent<engine::Button>();
    if (!button)
        return;
    // The handle is resolved at click time, so a click that outlives the offer is ignored. The
    // call is virtual, which lets a derived offer put its own steps before showPanel.
    auto self = handleAs<RewardedOffer>();
    button->onClick.addListener([self] {
        if (RewardedOffer* offer = self.get())
            offer->tapped();
    });
}

void RewardedOffer::showPanel()
{
    if (rewardedLoaded() || interstitialLoaded()) {
        openConfirmation();
        return;
    }
    if (wait_ == 0)
        wait_ = startCoroutine(CheckAdLoading());
}

void RewardedOffer::openConfirmation()
{
    hideLoadingPanel();
    if (engine::GameObject* shown = panel.get())
        shown->setActive(true);
    if (engine::GameObject* inner = innerpanel.get())
        if (auto* animator = inner->getComponent<engine::Animator>())
            animator->Play("ShowAnimation");
    auto self = handleAs<RewardedOffer>();
    // Replacing rather than adding keeps one listener however often the confirmation opens, and
    // takes the buttons over from another offer that shares them.
    if (engine::Button* button = yes.get())
        button->onClick.replaceListener([self] {
            if (RewardedOffer* offer = self.get())
                offer->yesAction();
        });
    if (engine::Button* button = no.get())
        button->onClick.replaceListener([self] {
            if (RewardedOffer* offer = self.get())
                offer->hidePanel();
        });
}

void RewardedOffer::hidePanel()
{
    if (engine::Button* button = yes.get())
        button->onClick.removeAllListeners();
    if (engine::Button* button = no.get())
        button->onClick.removeAllListeners();
    if (engine::GameObject* shown = panel.get())
        shown->setActive(false);
}

engine::Routine RewardedOffer::CheckAdLoading()
{
    if (engine::GameObject* loading = panelWithADLoadingStatus.get())
        loading->setActive(true);
    // Looks at 0, 1, 2 and so on up to 44 seconds, then gives up after the last pause, at about 45
    // seconds.
    for (int t = 0; t < kWaitSeconds; ++t) {
        engine::GameObject* loading = panelWithADLoadingStatus.get();
        // The loading panel doubles as the cancel switch: closing it from outside ends the wait at
        // the next look, by the same path as a timeout.
        if (!loading || !loading->activeSelf())
            break;
        // Only a rewarded video ends the wait with success; an interstitial that loads meanwhile
        // does not, though it would have satisfied showPanel at the tap.
        if (rewardedLoaded()) {
            wait_ = 0;
            openConfirmation();
            co_return;
        }
        co_await engine::WaitForSeconds{1.0f};
    }
    wait_ = 0;
    waitFailed();
}

void RewardedOffer::waitFailed() { handover::ErrorCheck::errorText = "1"; }

bool RewardedOffer::showAd(const std::string& placement)
{
    // Runs before the load check, so even a call that finds no ad drops the payment of an earlier
    // show.
    cancelReward();
    int style = 0;
    if (rewardedLoaded())
        style = engine::AdService::RewardedVideoStyle;
    else if (interstitialLoaded())
        style = engine::AdService::InterstitialStyle;
    else
        return false;
    // Captured by value as this show's number. If show 1 is still on when show 2 starts, the
    // counter reads 2 and a late result carrying 1 is dropped.
    const int mine = currentShow_;
    auto self = handleAs<RewardedOffer>();
    engine::AdService::current().show(
        style, placement, [self] { return self.get() && !self->pendingDestroy(); },
        [self, mine](engine::AdService::Result result) {
            RewardedOffer* offer = self.get();
            if (!offer || offer->currentShow_ != mine || result != engine::AdService::Result::Completed)
                return;
            // Advances the counter before paying, so a second completed report from the same show
            // no longer matches.
            offer->cancelReward();
            offer->adCompleted();
        });
    return true;
}

void RewardedOffer::hideLoadingPanel()
{
    if (engine::GameObject* loading = panelWithADLoadingStatus.get())
        loading->setActive(false);
}

void RewardedOffer::stopWaiting()
{
    if (wait_ != 0)
        stopCoroutine(wait_);
    wait_ = 0;
}

void RewardedOffer::onDisable()
{
    // With no wait running, the loading panel is left as it is.
    if (wait_ == 0)
        return;
    // Ends the routine without waitFailed, so disabling the offer during a wait raises no error
    // toast.
    stopWaiting();
    hideLoadingPanel();
}
