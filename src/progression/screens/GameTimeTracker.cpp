/*
 * Gathers frame times in sessionTime and moves them into the stored total through
 * SaveCurrentSessionTime. The static methods read the stored value rather than the members: the
 * three-minute check takes it as it stands, while the formatted text first saves through the
 * shared instance so that the current seconds are included.
 */
#include "progression/screens/GameTimeTracker.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "progression/PlayTime.h"
#include "progression/Statistics.h"

engine::Handle<GameTimeTracker> GameTimeTracker::instance;

void GameTimeTracker::describe(engine::ComponentType::Builder<GameTimeTracker>& type)
{
    type.field("sessionTime", &GameTimeTracker::sessionTime);
    type.field("totalTime", &GameTimeTracker::totalTime);
}

void GameTimeTracker::awake()
{
    // A duplicate returns before it reads the total or listens for quitting, so it cannot add its
    // own seconds to the stored time.
    if (instance && instance.get() != this) {
        engine::Engine::current().world().destroy(gameObject());
        return;
    }
    instance = engine::Handle<GameTimeTracker>(this);
    // Only the tracker's own object outlives scene loads, never the layout
    // or canvas it was placed under.
    if (gameObject().parent())
        gameObject().setParent(nullptr);
    engine::GameObject::dontDestroyOnLoad(gameObject());
    totalTime = engine::Preferences::instance().getFloat("TotalGameTime", 0.0f);
    sessionTime = 0.0f;
    engine::Engine::current().quitting().addListener(*this, [this] { SaveCurrentSessionTime(); });
}

void GameTimeTracker::update() { sessionTime += engine::Time::deltaTime(); }

void GameTimeTracker::SaveCurrentSessionTime()
{
    totalTime += sessionTime;
    engine::Preferences& preferences = engine::Preferences::instance();
    preferences.setFloat("TotalGameTime", totalTime);
    preferences.save();
    // The seconds are now part of totalTime, so keeping them would count them twice. With 100
    // stored and 30 counted, a save stores 130, and another one 5 seconds later stores 135.
    sessionTime = 0.0f;
}

bool GameTimeTracker::checkIfUserSpendMoreThanThreeMinutesInGame()
{
    double total = engine::Preferences::instance().getFloat("TotalGameTime", 0.0f);
    engine::Log::info("Total Minutes In Game = " + Statistics::shortNumber(total / 60.0));
    return PlayTime::reachedThreeMinutes(total);
}

std::string GameTimeTracker::GetTotalTimeFormatted()
{
    if (GameTimeTracker* tracker = instance.get())
        tracker->SaveCurrentSessionTime();
    engine::Preferences& preferences = engine::Preferences::instance();
    return PlayTime::format(preferences.getFloat("TotalGameTime", 0.0f), preferences.getInt("language", 0));
}
