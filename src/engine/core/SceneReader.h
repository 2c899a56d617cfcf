#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;
class World;

// Builds objects from scene data (docs/scene-format.md) and writes objects
// back in the same form.
//
// Reading is two passes: first every object and component is created, then
// the fields are read, so references may point forward in the file. An
// entry with a problem (unknown component type, a field of the wrong shape,
// a reference to a missing id) is logged with the file and the object path
// and skipped; the rest of the file still loads. No lifecycle calls are made.
class SceneReader {
public:
    // `source` names the file in log lines ("scene Roulete").
    SceneReader(World& world, std::string source);

    // Creates the objects of `data` ({"objects": [...]}) at the root of
    // `scene`, or under `parent` when given; returns the top objects created.
    std::vector<GameObject*> read(const nlohmann::json& data, Scene& scene, GameObject* parent);

    // The entry of `object` with its components, fields and children; ids
    // are instance ids.
    static nlohmann::json dump(const GameObject& object);

private:
    struct PendingFields {
        Component* component;
        const nlohmann::json* fields;
    };

    GameObject* readObject(const nlohmann::json& entry, GameObject* parent, Scene& scene);
    void readPlacement(const nlohmann::json& entry, GameObject& object);
    void readComponent(const nlohmann::json& entry, GameObject& object);
    // The id, enabled flag and fields (read in the second pass) of a
    // component entry or a component override.
    void readSettings(const nlohmann::json& entry, Component& component);
    // One entry of a prefab entry's "overrides": an object of the copy by
    // path (its id, active flag and placement), or one of its components by
    // type and index.
    void readOverride(const nlohmann::json& entry, GameObject& copy);
    void readFields(const PendingFields& pending);
    void remember(const nlohmann::json& entry, Object& target);
    void warn(const GameObject* object, const std::string& message) const;

    World& world_;
    std::string source_;
    std::map<std::string, Object*> ids_;
    std::vector<PendingFields> pending_;
};

} // namespace engine
