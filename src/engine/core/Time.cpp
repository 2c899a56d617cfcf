/*
 * Forwards each call to the current engine, and gives a neutral value when there is none, so
 * callers need no check of their own.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime()
{
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->deltaTime() : 0.0f;
}

float Time::time()
{
    return static_cast<float>(timeAsDouble());
}

double Time::timeAsDouble()
{
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->time() : 0.0;
}

long Time::frameCount()
{
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->frameCount() : 0;
}

float Time::fixedDeltaTime()
{
    Engine* engine = Engine::currentOrNull();
    // Without an engine this is the usual step length, not 0.
    return engine ? engine->fixedDeltaTime() : 0.02f;
}

void Time::setFixedDeltaTime(float seconds)
{
    // Without an engine the new length is dropped.
    if (Engine* engine = Engine::currentOrNull())
        engine->setFixedDeltaTime(seconds);
}

} // namespace engine
