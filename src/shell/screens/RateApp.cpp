/*
 * Opens a link and then pays a bonus into the stored gold. Both actions share pay(), which keeps a
 * separate done mark for each task. The link opens even when no bonus is due.
 */
#include "shell/screens/RateApp.h"

#include "engine/core/GameObject.h"
#include "engine/services/Application.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/Preferences.h"
#include "engine/services/Settings.h"
#include "shell/screens/GoldForJob.h"

#include <string>

void RateApp::describe(engine::ComponentType::Builder<RateApp>& type)
{
    type.field("gold", &RateApp::gold)
        .field("temp", &RateApp::temp)
        .method("rateApp", &RateApp::rateApp)
        .method("openTGChangel", &RateApp::openTGChangel);
}

void RateApp::rateApp()
{
    engine::LinkOpener::openURL(engine::Settings::get("links.storePagePrefix") + engine::Application::identifier());
    pay("canshowplaybonus", kRateBonus);
}

void RateApp::openTGChangel()
{
    engine::LinkOpener::openURL(engine::Settings::get("links.channel"));
    pay("canshowtgbonus", kChannelBonus);
}

void RateApp::pay(const char* field, float bonus)
{
    engine::GameObject* mark = gold.get();
    auto& prefs = engine::Preferences::instance();
    // For "canshowtgbonus" the key is "where_taken_canshowtgbonus"; any non-empty text stored
    // there blocks the payment.
    const std::string doneKey = std::string("where_taken_") + field;
    if (!mark || !mark->activeInHierarchy() || !prefs.getString(doneKey, "").empty())
        return;
    // With 250 gold stored, the rating bonus of 1500 leaves 1750.
    prefs.setFloat("gold", prefs.getFloat("gold", 0.0f) + bonus);
    prefs.setString(doneKey, "taken");
    // Told last, when the gold and the mark are both stored.
    if (GoldForJob* task = temp.get())
        task->make_state();
}
