/*
 * Runs a state machine on a clock: awake loads the states, onEnable enters the default one, and
 * update advances the time, then follows "next" or moves the object. Each change of state goes
 * through enter, which sets the clock, extends the history and applies the offset at once. Offsets
 * are added to the position taken in awake, so they do not pile up from frame to frame.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "engine/services/Resources.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Animator::describe(ComponentType::Builder<Animator>& type)
{
    type.field("controller", &Animator::controller).field("speed", &Animator::speed);
}

void Animator::awake()
{
    // Taken before the controller is looked at, so states added by code can use it too. Without a
    // RectTransform here, offset tracks have no effect.
    if (auto* rect = gameObject().getComponent<RectTransform>()) {
        restPosition_ = rect->anchoredPosition();
        hasRestPosition_ = true;
    }
    if (controller.empty())
        return;
    const auto data = Resources::loadJson(controller.path);
    if (!data) {
        Log::error("Animator: no controller \"" + controller.path + "\" for " + gameObject().path());
        return;
    }
    // Absent optional fields take defaults, but a missing "states" or a key with fewer than three
    // numbers throws. States added before the throw stay usable.
    try {
        defaultState_ = data->value("defaultState", "");
        for (const auto& [name, entry] : data->at("states").items()) {
            State state;
            state.length = entry.value("length", 1.0f);
            state.loop = entry.value("loop", false);
            state.next = entry.value("next", "");
            for (const auto& key : entry.value("offset", nlohmann::json::array())) {
                const glm::vec3 value{key.at(0).get<float>(), key.at(1).get<float>(), key.at(2).get<float>()};
                // Equal times pass and make a jump: the offset reaches the first of the two keys,
                // then continues from the second.
                if (!state.offset.empty() && value.x < state.offset.back().x)
                    throw std::runtime_error("state \"" + name + "\": offset keys out of time order");
                state.offset.push_back(value);
            }
            addState(name, state);
        }
    } catch (const std::exception& e) {
        Log::error("Animator: bad controller \"" + controller.path + "\": " + e.what());
    }
}

void Animator::onEnable()
{
    // Once any state has been entered, by Play or by an earlier enable, enabling again leaves it
    // and its time alone.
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
    // Starting at 0.5 in a state 2 seconds long sets the clock to 1 second.
    time_ = normalizedTime * states_[name].length;
    history_.push_back(name);
    applyOffset();
}

void Animator::applyOffset()
{
    auto found = states_.find(current_);
    if (found == states_.end() || found->second.offset.empty() || !hasRestPosition_)
        return;
    auto* rect = gameObject().getComponent<RectTransform>();
    if (rect == nullptr)
        return;
    const State& state = found->second;
    const std::vector<glm::vec3>& keys = state.offset;
    // Only the lookup time wraps: at 2.5 s in a loop of length 1 the keys are read at 0.5, while
    // time_ keeps growing so that normalizedTime can count loops.
    const float time = state.loop && state.length > 0.0f ? std::fmod(time_, state.length) : time_;
    glm::vec2 offset{keys.back().y, keys.back().z};
    if (time <= keys.front().x) {
        offset = {keys.front().y, keys.front().z};
    } else {
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (time > keys[i].x)
                continue;
            const glm::vec3& from = keys[i - 1];
            const glm::vec3& to = keys[i];
            const float span = to.x - from.x;
            // With keys {0, 0, 0} and {2, 10, 0}, a time of 0.5 gives t = 0.25 and an offset of
            // 2.5 in x.
            const float t = span > 0.0f ? (time - from.x) / span : 1.0f;
            offset = glm::vec2{from.y, from.z} + t * (glm::vec2{to.y, to.z} - glm::vec2{from.y, from.z});
            break;
        }
    }
    rect->setAnchoredPosition(restPosition_ + offset);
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
    // At most one transition happens per update, and time past the end is dropped because the next
    // state starts at 0.
    if (!state.loop && time_ >= state.length && !state.next.empty() && hasState(state.next)) {
        enter(state.next, 0.0f);
        return;
    }
    applyOffset();
}

} // namespace engine
