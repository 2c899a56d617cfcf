/*
 * Implements the object tree: its ownership, queries up and down it, and searches across scenes.
 * Parents own their children and components through unique_ptr, and the raw pointers handed out do
 * not own anything. Questions about state, such as activity, scene and pending destruction, are
 * answered by walking up the parents, so nothing is cached that a move could make stale.
 * Structural changes are passed on to the World of the current engine, so those calls throw when
 * no engine is running.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"

#include <typeindex>

namespace engine {

namespace {
World& world()
{
    return Engine::current().world();
}

// The kept scene comes last, so a match in a loaded scene wins over one among the kept objects.
std::vector<Scene*> scenesToSearch()
{
    std::vector<Scene*> scenes = world().loadedScenes();
    scenes.push_back(&world().keptScene());
    return scenes;
}

// Calls `visit` on every active object of the loaded scenes in tree order
// until it returns false.
template <class Visit>
void visitActive(Visit visit)
{
    std::vector<GameObject*> stack;
    for (Scene* scene : scenesToSearch()) {
        std::vector<GameObject*> roots = scene->roots();
        // Filled in reverse because the stack is popped from the back: with roots A and B, A comes
        // off first, and its children are pushed above B and so visited before it.
        stack.assign(roots.rbegin(), roots.rend());
        while (!stack.empty()) {
            GameObject* object = stack.back();
            stack.pop_back();
            // Skipping the object skips its whole subtree too, so whatever is visited also has
            // active ancestors.
            if (!object->activeSelf())
                continue;
            if (!visit(*object))
                return;
            // Counts from childCount down to 1 and uses i - 1, since an unsigned index cannot go
            // below zero to end the loop.
            for (size_t i = object->childCount(); i > 0; --i)
                stack.push_back(object->child(i - 1));
        }
    }
}
} // namespace

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), transform_(*this), scene_(scene) {}

GameObject::~GameObject()
{
    // Children first, then components, so that nothing outlives its parent.
    children_.clear();
    components_.clear();
}

bool GameObject::activeInHierarchy() const
{
    for (const GameObject* object = this; object; object = object->parent_)
        if (!object->activeSelf_)
            return false;
    return true;
}

void GameObject::setActive(bool active)
{
    // Compares the object's own flag, not the effective state: under an inactive parent, a change
    // of this flag still goes through.
    if (activeSelf_ == active)
        return;
    // Outside a live scene the flag is merely stored; a live object goes through the World.
    if (!isLive()) {
        activeSelf_ = active;
        return;
    }
    world().setActive(*this, active);
}

Scene* GameObject::scene() const
{
    // The root's scene_ is the one that counts, so a child's own scene_ is not consulted.
    const GameObject* object = this;
    while (object->parent_)
        object = object->parent_;
    return object->scene_;
}

bool GameObject::isLive() const
{
    Scene* own = scene();
    return own && own->isLive();
}

bool GameObject::pendingDestroy() const
{
    // Destroying a parent marks its descendants as well, because the flag is looked for on each
    // ancestor.
    for (const GameObject* object = this; object; object = object->parent_)
        if (object->pendingDestroy_)
            return true;
    return false;
}

GameObject* GameObject::root()
{
    GameObject* object = this;
    while (object->parent_)
        object = object->parent_;
    return object;
}

GameObject* GameObject::child(size_t index) const
{
    return index < children_.size() ? children_[index].get() : nullptr;
}

// Returns a separate list, so a caller can reparent children while looping over it.
std::vector<GameObject*> GameObject::children() const
{
    std::vector<GameObject*> result;
    result.reserve(children_.size());
    for (const auto& child : children_)
        result.push_back(child.get());
    return result;
}

GameObject* GameObject::find(std::string_view path) const
{
    // The path starts at the children, so this object's own name is not part of it.
    return findAmong(children_, path);
}

// Matches one path segment per level: for "Arm/Hand" it takes the objects named "Arm" and searches
// their children for "Hand". A trailing slash leaves an empty rest, which matches nothing.
GameObject* GameObject::findAmong(const std::vector<std::unique_ptr<GameObject>>& objects, std::string_view path)
{
    if (path.empty())
        return nullptr;
    // Siblings may share a name: a dead end under one tries the next.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& object : objects) {
        if (object->name_ != first)
            continue;
        if (slash == std::string_view::npos)
            return object.get();
        if (GameObject* found = findAmong(object->children_, path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPlacement)
{
    world().setParent(*this, parent, keepWorldPlacement);
}

// A linear search through the siblings, or through the scene's roots when there is no parent. The
// result is also 0 for an object that has neither parent nor scene, so 0 does not prove that it is
// listed first.
size_t GameObject::siblingIndex() const
{
    if (parent_) {
        for (size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == this)
                return i;
    } else if (scene_) {
        for (size_t i = 0; i < scene_->roots_.size(); ++i)
            if (scene_->roots_[i].get() == this)
                return i;
    }
    return 0;
}

void GameObject::setSiblingIndex(size_t index)
{
    world().setSiblingIndex(*this, index);
}

void GameObject::setAsLastSibling()
{
    // The conversion gives the largest size_t, an index past the end of a real sibling list.
    setSiblingIndex(static_cast<size_t>(-1));
}

// Built from the root down, as in "Body/Arm/Hand". Siblings may share a name, so a path need not
// be unique.
std::string GameObject::path() const
{
    if (!parent_)
        return name_;
    return parent_->path() + "/" + name_;
}

Component* GameObject::addComponent(std::string_view typeName)
{
    const ComponentType* type = ComponentRegistry::instance().find(typeName);
    if (!type) {
        Log::error("addComponent on " + path() + ": unknown component type \"" + std::string(typeName) + "\"");
        return nullptr;
    }
    return world().addComponent(*this, *type);
}

// Looks the type up by its C++ identity instead of its registered name; an unregistered type is
// logged and gives nullptr.
Component* GameObject::addComponentOfType(const std::type_info& cppType)
{
    const ComponentType* type = ComponentRegistry::instance().find(std::type_index(cppType));
    if (!type) {
        Log::error("addComponent on " + path() + ": the C++ type " + cppType.name() +
                   " is not a registered component type");
        return nullptr;
    }
    return world().addComponent(*this, *type);
}

Component* GameObject::component(size_t index) const
{
    return index < components_.size() ? components_[index].get() : nullptr;
}

GameObject* GameObject::create(std::string name, GameObject* parent)
{
    return world().createObject(std::move(name), parent);
}

GameObject* GameObject::instantiate(const GameObject& original, GameObject* parent)
{
    return world().instantiate(original, parent);
}

// Copies the whole object that holds the component, then returns the component at the same
// position: the one at index 2 in the source is taken from index 2 in the copy. This depends on
// instantiate keeping the component order.
Component* GameObject::instantiateComponentCounterpart(const Component& original, GameObject* parent)
{
    const GameObject& source = original.gameObject();
    size_t index = 0;
    while (index < source.components_.size() && source.components_[index].get() != &original)
        ++index;
    // The index was found before copying, so it refers to the source's list as it stood then.
    GameObject* copy = instantiate(source, parent);
    return copy ? copy->component(index) : nullptr;
}

GameObject* GameObject::findActive(std::string_view nameOrPath)
{
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    GameObject* result = nullptr;
    // A name with a slash is resolved from the scene roots. Each scene offers one match, and an
    // inactive one is passed over in favour of the next scene.
    if (isPath) {
        for (Scene* scene : scenesToSearch()) {
            GameObject* found = scene->find(nameOrPath);
            if (found && found->activeInHierarchy())
                return found;
        }
        return nullptr;
    }
    // A plain name can match at any depth; returning false from the visitor ends the search, so
    // the first match in tree order wins.
    visitActive([&](GameObject& object) {
        if (object.name_ != nameOrPath)
            return true;
        result = &object;
        return false;
    });
    return result;
}

GameObject* GameObject::findWithTag(std::string_view tag)
{
    GameObject* result = nullptr;
    visitActive([&](GameObject& object) {
        if (object.tag_ != tag)
            return true;
        result = &object;
        return false;
    });
    return result;
}

std::vector<GameObject*> GameObject::findAllWithTag(std::string_view tag)
{
    std::vector<GameObject*> found;
    // The visitor keeps returning true so that the walk covers all the scenes; matches come out in
    // tree order, scene by scene.
    visitActive([&](GameObject& object) {
        if (object.tag_ == tag)
            found.push_back(&object);
        return true;
    });
    return found;
}

void GameObject::dontDestroyOnLoad(GameObject& object)
{
    world().dontDestroyOnLoad(object);
}

} // namespace engine
