/*
 * Switches the first child of whatever enters the trigger, not the entering object itself; an
 * object that is gone or childless is passed over.
 */
#include "shell/screens/MainMenuOptimizer.h"

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"

void MainMenuOptimizer::onTriggerEnter2D(const engine::ObjectHandle& other)
{
    const bool shows = gameObject().name() == "shower";
    engine::Log::info(shows ? "True" : "False");
    engine::Log::info(gameObject().name());
    engine::GameObject* item = other.get();
    if (engine::GameObject* first = item ? item->child(0) : nullptr)
        first->setActive(shows);
}
