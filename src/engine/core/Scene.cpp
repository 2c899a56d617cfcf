/*
 * Lists a scene's root objects as non-owning pointers and leaves path lookups to
 * GameObject::findAmong.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

// Defined here because deleting the owned roots needs the complete GameObject type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::roots() const
{
    std::vector<GameObject*> result;
    result.reserve(roots_.size());
    for (const auto& root : roots_)
        result.push_back(root.get());
    return result;
}

GameObject* Scene::find(std::string_view path) const
{
    return GameObject::findAmong(roots_, path);
}

} // namespace engine
