/*
 * Touches become counted actions, and enough actions bring up an interstitial. update tells taps
 * from swipes and passes a tap on to OnScreenClicked after a short delay; that method stores the
 * count and calls ShowAd at the threshold. Each scene load goes through OnSceneLoaded to
 * loadADVPriority, which can replace the threshold and turn on the three-minute condition. The
 * switches are static, so other components and a late answer reach them without an instance.
 */
#include "shell/screens/AdvertController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/services/AdService.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "handover/GameTimeTracker.h"
#include "shell/screens/FastClickingBlocking.h"
#include "shell/screens/LongLivedObject.h"
#include "shell/screens/RemoteSwitches.h"
#include "shell/screens/SwitchText.h"
#include "shell/screens/VelmoraAppKey.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>
#include <optional>

namespace {
// Uses the tracker's function when one is set, otherwise the stored total: 180 / 60 gives 3.0 and
// passes, 179 does not.
bool spentThreeMinutes()
{
    if (handover::GameTimeTracker::checkIfUserSpendMoreThanThreeMinutesInGame)
        return handover::GameTimeTracker::checkIfUserSpendMoreThanThreeMinutesInGame();
    return engine::Preferences::instance().getFloat("TotalGameTime", 0.0f) / 60.0f >= 3.0f;
}
} // namespace

void AdvertController::describe(engine::ComponentType::Builder<AdvertController>& type)
{
    type.field("warningPanel", &AdvertController::warningPanel)
        .method("ShowAd", &AdvertController::ShowAd)
        .method("loadADVPriority", &AdvertController::loadADVPriority)
        .method("OnScreenClicked", &AdvertController::OnScreenClicked)
        .method("ShowWarningPanel", &AdvertController::ShowWarningPanel);
}

// The ad setup stands before the duplicate check, so it runs for a later copy too. Only the copy
// that stays takes over instance and restores the stored count.
void AdvertController::awake()
{
    VelmoraAppKey::read();
    auto& ads = engine::AdService::current();
    ads.initialise(VelmoraAppKey::APP_KEY, engine::AdService::Interstitial | engine::AdService::RewardedVideo);
    ads.cache(engine::AdService::Interstitial);
    ads.cache(engine::AdService::RewardedVideo);
    auto self = handleAs<AdvertController>();
    // The handler holds a handle instead of this, so a scene load after the component is gone does
    // nothing.
    engine::SceneManager::addSceneLoaded(*this, [self](engine::Scene& scene, engine::LoadSceneMode) {
        if (AdvertController* controller = self.get())
            controller->OnSceneLoaded(scene);
    });
    if (instance.get() && instance.get() != this) {
        engine::Object::destroy(&gameObject());
        return;
    }
    instance = self;
    LongLivedObject::keep(gameObject());
    actionsMaded = engine::Preferences::instance().getInt("ActionsMade", 0);
}

// Follows the first touch only. A release up to and including 50 units from its start is a tap: a
// move by (30, 40) is exactly 50 and counts, (30, 41) is about 50.8 and does not.
void AdvertController::update()
{
    if (engine::Input::touchCount() == 0)
        return;
    const engine::Touch touch = engine::Input::getTouch(0);
    if (touch.phase == engine::Touch::Phase::Began) {
        touchStartPosition = touch.position;
    } else if (touch.phase == engine::Touch::Phase::Ended) {
        // The delay lets a button's click handler lower canCountActions before this tap is looked
        // at.
        if (glm::distance(touchStartPosition, touch.position) <= swipeThreshold)
            invoke("OnScreenClicked", 0.1f, [this] { OnScreenClicked(); });
    }
}

void AdvertController::OnScreenClicked()
{
    // Taps ignored here are not counted at all, neither in memory nor in the preference.
    if (FastClickingBlocking::isFastClickingOn || !canCountActions)
        return;
    ++actionsMaded;
    engine::Preferences::instance().setInt("ActionsMade", actionsMaded);
    // The tap is already stored at this point, so the count keeps growing during the first three
    // minutes and may be past the threshold when they end.
    if (isNewAdvSystemActive && !spentThreeMinutes())
        return;
    // The comparison is >= because no ad may be ready at the exact count: with a threshold of 60
    // and an ad loaded only by tap 63, it shows at 63 and counting restarts from 0.
    if (actionsMaded >= countOfActionsBeforeADV && engine::AdService::current().isLoaded(engine::AdService::Interstitial)) {
        ShowAd();
        actionsMaded = 0;
        engine::Preferences::instance().setInt("ActionsMade", 0);
    }
}

void AdvertController::ShowAd()
{
    auto& ads = engine::AdService::current();
    // Checked again here because ShowAd is also reached without OnScreenClicked, through the
    // method table and the delayed call in ShowWarningPanel.
    if (!ads.isLoaded(engine::AdService::Interstitial))
        return;
    if (engine::GameObject* clone = warningPanelClone.get())
        engine::Object::destroy(clone);
    warningPanelClone = {};
    ads.show(engine::AdService::InterstitialStyle, "addPerClicks", nullptr, nullptr);
    engine::Log::info("Advertisement shown.");
}

void AdvertController::ShowWarningPanel()
{
    engine::GameObject* original = warningPanel.get();
    if (!original) {
        engine::Log::warning("AdvertController: no warning panel to show.");
        return;
    }
    engine::GameObject* clone = engine::GameObject::instantiate(*original);
    clone->setActive(true);
    warningPanelClone = clone->handle();
    // No callable is passed, only the name, which has to match the one registered in describe.
    invoke("ShowAd", 1.7f);
}

void AdvertController::OnSceneLoaded(engine::Scene&) { loadADVPriority(); }

bool AdvertController::applySwitch(const std::string& activeText, bool hasActive, const std::string& countText)
{
    // A missing flag counts as false, but a flag that is present and does not parse rejects the
    // whole answer. Both values are parsed before either static is written, so a bad count never
    // leaves a half-applied switch.
    std::optional<bool> active = hasActive ? SwitchText::boolean(activeText) : std::optional<bool>(false);
    std::optional<int> count = SwitchText::integer(countText);
    if (!active || !count)
        return false;
    isNewAdvSystemActive = *active;
    countOfActionsBeforeADV = *count;
    return true;
}

namespace {
// A child of the switch as text: strings as they stand, booleans and numbers
// in their JSON form; none when the child is missing or null.
std::optional<std::string> childText(const nlohmann::json& node, const char* name)
{
    // The contains test must come first: operator[] on a const JSON object requires the key to
    // exist.
    if (!node.is_object() || !node.contains(name) || node[name].is_null())
        return std::nullopt;
    const nlohmann::json& child = node[name];
    return child.is_string() ? child.get<std::string>() : child.dump();
}
} // namespace

// doesInfoWereLoaded is set only after a successful applySwitch, so a missing, malformed or
// rejected answer leaves the next scene load free to read again.
void AdvertController::loadADVPriority()
{
    if (doesInfoWereLoaded)
        return;
    RemoteSwitches::read("ADV", RemoteSwitches::Thread::Main, *this, [](const RemoteSwitches::Answer& answer) {
        if (!answer.exists)
            return;
        // Parsing with exceptions off yields a discarded value for bad JSON; it is not an object,
        // so childText returns none and the answer is dropped.
        const nlohmann::json node = nlohmann::json::parse(answer.rawJson, nullptr, false);
        std::optional<std::string> active = childText(node, "isNewAdvSystemActive");
        std::optional<std::string> count = childText(node, "newCountOfActionsBeforeADV");
        if (!count || !applySwitch(active.value_or(""), active.has_value(), *count))
            return;
        engine::Log::info("isNewAdvSystemActive: " + std::string(isNewAdvSystemActive ? "True" : "False"));
        engine::Log::info("countOfActionsBeforeADV: " + std::to_string(countOfActionsBeforeADV));
        engine::Log::info("canShowWarningPanel: " + std::string(canShowWarningPanel ? "True" : "False"));
        doesInfoWereLoaded = true;
    });
}

void AdvertController::resetStatics()
{
    instance = {};
    canCountActions = true;
    isNewAdvSystemActive = false;
    doesInfoWereLoaded = false;
    countOfActionsBeforeADV = 60;
    canShowWarningPanel = true;
}
