#include "engine/anim/Animator.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "engine/services/Resources.h"

namespace engine {

void Animator::describe(ComponentType::Builder<Animator>& type)
{
    type.field("controller", &Animator::controller).field("speed", &Animator::speed);
}

void Animator::awake()
{
    if (controller.empty())
        return;
    const auto data = Resources::loadJson(controller.path);
    if (!data) {
        Log::error("Animator: no controller \"" + controller.path + "\" for " + gameObject().path());
        return;
    }
    try {
        defaultState_ = data->value("defaultState", "");
        for (const auto& [name, entry] : data->at("states").items()) {
            State state;
            state.length = entry.value("length", 1.0f);
            state.loop = entry.value("loop", false);
            state.next = entry.value("next", "");
            addState(name, state);
        }
    } catch (const std::exception& e) {
        Log::error("Animator: bad controller \"" + controller.path + "\": " + e.what());
    }
}

void Animator::onEnable()
{
    if (current_.empty() && !defaultState_.empty() && hasState(defaultState_))
        enter(defaultState_, 0.0f);
}

void Animator::addState(const std::string& name, State state)
{
    states_[name] = std::move(state);
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime)
{
    if (!hasState(stateName)) {
        Log::warning("Animator: " + gameObject().path() + " has no state \"" + stateName + "\"");
        return;
    }
    enter(stateName, normalizedTime);
}

void Animator::enter(const std::string& name, float normalizedTime)
{
    current_ = name;
    time_ = normalizedTime * states_[name].length;
    history_.push_back(name);
}

float Animator::normalizedTime() const
{
    auto found = states_.find(current_);
    if (found == states_.end() || found->second.length <= 0.0f)
        return 0.0f;
    return time_ / found->second.length;
}

void Animator::update()
{
    auto found = states_.find(current_);
    if (found == states_.end())
        return;
    time_ += Time::deltaTime() * speed;
    const State& state = found->second;
    if (!state.loop && time_ >= state.length && !state.next.empty() && hasState(state.next))
        enter(state.next, 0.0f);
}

} // namespace engine
