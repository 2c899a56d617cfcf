#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace engine {

// Plays animation states by name. The states come as data, a JSON
// resource named by `controller`:
//
//     {"defaultState": "Idle",
//      "states": {"ErrorAnim": {"length": 0.5, "loop": false, "next": "Idle"},
//                 "Idle": {"length": 1, "loop": true}}}
//
// A state may move its object: "offset" lists keys [seconds, dx, dy], and
// while the state plays the object's anchored position is its position at
// awake plus the offset interpolated linearly between the keys (the first
// key's offset before it, the last one's after it). A state without keys
// leaves the object where it is.
//
// Headless there is nothing to draw: the animator keeps the current state,
// its normalised time and the list of states played, which tests and the
// window's renderer read. A state that does not loop moves to its "next"
// state at its end, or stays at its end. An unknown state name is logged
// and changes nothing.
class Animator : public Component {
public:
    struct State {
        float length = 1.0f;
        bool loop = false;
        std::string next;
        // Keys of the "offset" track, in time order; x is the time in seconds.
        std::vector<glm::vec3> offset;
    };

    AssetRef controller;
    float speed = 1.0f;

    static void describe(ComponentType::Builder<Animator>& type);

    // Adds or replaces a state (code that builds its states itself).
    void addState(const std::string& name, State state);
    bool hasState(const std::string& name) const { return states_.count(name) != 0; }

    // Starts `stateName` at `normalizedTime` (0 = its start), also when it
    // is already playing.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);

    const std::string& currentState() const { return current_; }
    bool isInState(const std::string& name) const { return current_ == name; }
    // Time in the state over its length; past 1 for a finished state that
    // stays, counting loops for a looping one.
    float normalizedTime() const;
    // Every state started, in order (by Play, by "next", by the default).
    const std::vector<std::string>& history() const { return history_; }

protected:
    void awake() override;
    void onEnable() override;
    void update() override;

private:
    void enter(const std::string& name, float normalizedTime);
    // Places the object by the current state's offset track, if it has one.
    void applyOffset();

    std::map<std::string, State> states_;
    std::string defaultState_;
    std::string current_;
    float time_ = 0.0f;
    glm::vec2 restPosition_{0.0f, 0.0f};
    bool hasRestPosition_ = false;
    std::vector<std::string> history_;
};

} // namespace engine
