/*
 * Pays a fixed amount of one currency after an ad. The inherited offer flow leads from the tap to
 * the confirmation, whose yes reaches mainController; a completed show comes back through
 * adCompleted into give, which updates the balance and the daily total and closes the bonus panel.
 * Closing by the hider button skips the payment and plays an animation first.
 */
#include "shell/screens/RewardADV.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "items/ui/SystemSounds.h"
#include "progression/GoldTracker.h"

namespace {
// A missing object or one without an animator is skipped, so the panel can open and close without
// its animation.
void playOn(const engine::ObjectHandle& object, const char* state)
{
    if (engine::GameObject* target = object.get())
        if (auto* animator = target->getComponent<engine::Animator>())
            animator->Play(state);
}
} // namespace

void RewardADV::describe(engine::ComponentType::Builder<RewardADV>& type)
{
    describeOffer(type);
    type.field("type", &RewardADV::type)
        .field("shouldgive", &RewardADV::shouldgive)
        .field("hider", &RewardADV::hider)
        .field("bonusPanel", &RewardADV::bonusPanel)
        .method("mainController", &RewardADV::mainController)
        .method("give", &RewardADV::give)
        .method("hideBonusPanel", &RewardADV::hideBonusPanel)
        .method("hideBecauseOfNoADV", &RewardADV::hideBecauseOfNoADV);
}

void RewardADV::start()
{
    bindOwnButton();
    if (engine::GameObject* object = hider.get())
        if (auto* button = object->getComponent<engine::Button>()) {
            auto self = handleAs<RewardADV>();
            button->onClick.addListener([self] {
                if (RewardADV* offer = self.get()) {
                    offer->hideBecauseOfNoADV();
                    SystemSounds::play();
                }
            });
        }
}

void RewardADV::onEnable() { playOn(bonusPanel, "ShowBonus"); }

// Any type other than "gold" takes the silver placement, matching the split in give.
std::string RewardADV::placement() const { return type == "gold" ? "bonusGold" : "bonusSilver"; }

void RewardADV::mainController()
{
    showAd(placement());
    // The confirmation closes whether or not an ad could be shown; the result of showAd is not
    // used here.
    hidePanel();
}

void RewardADV::adCompleted()
{
    engine::Preferences::instance().setInt("ActionsMaded", 0);
    give();
}

void RewardADV::give()
{
    // give is also registered as a method and can run without an ad. Cancelling first keeps a show
    // still on from paying the same offer again when it completes.
    cancelReward();
    auto& prefs = engine::Preferences::instance();
    // type is itself the preference key: a stored 100 with shouldgive 25 becomes 125, and a
    // missing key counts as 0.
    prefs.setFloat(type, prefs.getFloat(type, 0.0f) + static_cast<float>(shouldgive));
    if (type == "gold")
        GoldTracker::SaveDailyRichedGold(static_cast<float>(shouldgive));
    else
        GoldTracker::SaveDailyRichedCoins(static_cast<float>(shouldgive));
    hideBonusPanel();
}

void RewardADV::hideBonusPanel()
{
    if (engine::GameObject* object = bonusPanel.get())
        object->setActive(false);
}

void RewardADV::hideBecauseOfNoADV()
{
    playOn(bonusPanel, "HideBonus");
    // The delay lets the hide animation play before the object is deactivated. The string has to
    // match the method name registered in describe.
    invoke("hideBonusPanel", 0.2f);
}
