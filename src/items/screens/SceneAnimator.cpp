/*
 * Records the requested state and counts the requests; no animation is advanced here.
 */
#include "items/screens/SceneAnimator.h"

void SceneAnimator::describe(engine::ComponentType::Builder<SceneAnimator>& type)
{
    type.field("defaultState", &SceneAnimator::defaultState);
}

void SceneAnimator::play(const std::string& state)
{
    current_ = state;
    ++plays_;
}

void SceneAnimator::awake()
{
    // A play() that came before awake wins over the default. Starting in the default does not
    // raise playCount.
    if (current_.empty())
        current_ = defaultState;
}
