#include "progression/GoldTracker.h"

#include "engine/services/Preferences.h"

void GoldTracker::SaveDailyRichedGold(float goldForGive) { addToToday("gold", goldForGive); }

void GoldTracker::SaveDailyRichedCoins(float goldForGive) { addToToday("coins", goldForGive); }

void GoldTracker::TakeAwayDailyRichedGold(float goldForGive) { addToToday("gold", -goldForGive); }

void GoldTracker::TakeAwayDailyRichedCoins(float goldForGive) { addToToday("coins", -goldForGive); }

std::string GoldTracker::FormatDate(const engine::Clock::LocalDate& date) { return engine::Clock::dayText(date); }

void GoldTracker::addToToday(const char* balance, float amount)
{
    std::string key = balance + engine::Clock::dayText();
    engine::Preferences& preferences = engine::Preferences::instance();
    preferences.setFloat(key, preferences.getFloat(key, 0.0f) + amount);
}
