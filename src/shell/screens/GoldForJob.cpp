/*
 * Decides whether a bonus item shows, from two preferences and one remote boolean. onEnable()
 * reads the switch only while `field` has no decision and mayShow() passes, then make_state()
 * applies what is known so far. The answer arrives through a callback, which records it and runs
 * make_state() again. The maps are static and keyed by `field`, so components with the same
 * `field` share one decision.
 */
#include "shell/screens/GoldForJob.h"

#include "engine/core/GameObject.h"
#include "engine/services/Preferences.h"
#include "shell/screens/RemoteSwitches.h"

#include <nlohmann/json.hpp>

void GoldForJob::describe(engine::ComponentType::Builder<GoldForJob>& type)
{
    type.field("item", &GoldForJob::item)
        .field("field", &GoldForJob::field)
        .method("make_state", &GoldForJob::make_state)
        .method("LoadDataFromTovrin", &GoldForJob::LoadDataFromTovrin);
}

bool GoldForJob::mayShow() const
{
    auto& prefs = engine::Preferences::instance();
    const int language = prefs.getInt("language", 0);
    // An unset language reads as 0 and so fails the test.
    return prefs.getString(doneKey(), "").empty() && (language == 1 || language == 2);
}

void GoldForJob::onEnable()
{
    // A `field` not seen before is inserted as false, which counts as undecided.
    if (!were_checked[field] && mayShow())
        LoadDataFromTovrin();
    make_state();
}

void GoldForJob::LoadDataFromTovrin()
{
    auto self = handleAs<GoldForJob>();
    RemoteSwitches::read("Bonuses/" + field, RemoteSwitches::Thread::Main, *this,
                         [self](const RemoteSwitches::Answer& answer) {
                             GoldForJob* task = self.get();
                             // Nothing is recorded on these early returns, so the next enable asks
                             // again.
                             if (!task || !answer.exists)
                                 return;
                             // With exceptions off, broken text gives a discarded value, which
                             // fails the boolean test just as the string "true" does.
                             const nlohmann::json value = nlohmann::json::parse(answer.rawJson, nullptr, false);
                             if (!value.is_boolean())
                                 return;
                             can_show[task->field] = value.get<bool>();
                             were_checked[task->field] = true;
                             task->make_state();
                         });
}

void GoldForJob::make_state()
{
    engine::GameObject* shown = item.get();
    if (!mayShow()) {
        // Being ineligible settles the matter too: onEnable() then starts no read, even if the
        // language changes later.
        were_checked[field] = true;
    } else if (were_checked[field] && can_show[field]) {
        if (shown)
            shown->setActive(true);
        return;
    }
    // Also reached while the answer is pending, so the item stays hidden until a true arrives.
    can_show[field] = false;
    if (shown)
        shown->setActive(false);
}

void GoldForJob::resetStatics()
{
    were_checked.clear();
    can_show.clear();
}
