#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a name and its root objects in order. Owned by the World;
// a Scene pointer is valid until the scene is unloaded (keep the name, not
// the pointer, across frames).
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // False for the engine's store of prefab templates, whose objects get no
    // lifecycle calls.
    bool isLive() const { return live_; }

    size_t rootCount() const { return roots_.size(); }
    std::vector<GameObject*> roots() const;

    // The object at a "/"-separated path from a root ("Canvas/Panel/Text"),
    // inactive objects included; nullptr when missing.
    GameObject* find(std::string_view path) const;

private:
    friend class World;
    friend class GameObject;

    std::string name_;
    bool live_ = true;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace engine
