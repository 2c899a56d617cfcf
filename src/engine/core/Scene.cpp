#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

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
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name() != first)
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        if (GameObject* found = root->find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

} // namespace engine
