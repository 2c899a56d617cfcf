#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class Scene;

// A node of the scene tree: a name, a tag, an own active flag, a transform,
// components and ordered children.
//
// Objects are created and owned by the engine (GameObject::create,
// instantiate, scene loading); a scene owns its root objects and every
// object owns its children and components. Keep a Handle across frames,
// never the pointer. Main thread only.
class GameObject final : public Object {
public:
    // Use GameObject::create; public only for the engine's own containers.
    GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // The object's own flag, and whether it and all its parents are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Changes the own flag. Components of every object whose activeInHierarchy
    // changes get onEnable / onDisable (and awake on first activation) before
    // this returns; start waits for the next update phase. Deactivation stops
    // the routines of those components.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    ObjectHandle handle() { return ObjectHandle(this); }

    // The scene the object belongs to (its root's scene).
    Scene* scene() const;
    // True for objects of a loaded scene (or kept across loads), false for
    // prefab templates, which never get lifecycle calls.
    bool isLive() const;

    bool pendingDestroy() const override;

    // --- hierarchy -------------------------------------------------------
    GameObject* parent() const { return parent_; }
    GameObject* root();
    size_t childCount() const { return children_.size(); }
    // The child at `index`, or nullptr when out of range.
    GameObject* child(size_t index) const;
    std::vector<GameObject*> children() const;

    // Finds a descendant by a relative path of names separated by "/"
    // ("Image/bottom/gunName"); inactive objects are included, the first
    // match in tree order wins. nullptr when missing.
    GameObject* find(std::string_view path) const;
    // The same walk starting from a list of siblings (a scene's roots).
    static GameObject* findAmong(const std::vector<std::unique_ptr<GameObject>>& objects, std::string_view path);

    // Moves the object under `parent` (nullptr: to the root of its scene) as
    // the last child. With keepWorldPlacement the world position, rotation
    // and scale stay; otherwise the local values stay. Refuses (and logs) a
    // parent inside the object's own subtree. Activation changes that the
    // move causes run the matching callbacks.
    void setParent(GameObject* parent, bool keepWorldPlacement = true);

    // The position among the parent's (or the scene's root) children.
    size_t siblingIndex() const;
    void setSiblingIndex(size_t index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();

    // "Root/Child/Grandchild", for logs and dumps.
    std::string path() const;

    // --- components ------------------------------------------------------
    // Adds a registered component type. On a live active object awake and
    // onEnable run before this returns. Returns nullptr, and logs, for an
    // unregistered type or on a destroyed object.
    template <class T>
    T* addComponent() { return static_cast<T*>(addComponentOfType(typeid(T))); }
    Component* addComponent(std::string_view typeName);

    // The first component of type T (or derived from it), or nullptr.
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // Searches the object and then its descendants in tree order.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

    size_t componentCount() const { return components_.size(); }
    Component* component(size_t index) const;

    // --- engine-wide helpers (need a running engine) ---------------------
    // A new empty object at the root of the active scene, or under `parent`.
    static GameObject* create(std::string name, GameObject* parent = nullptr);

    // Copies `original` with its children, components and fields. References
    // inside the copy to objects or components of the copied subtree point at
    // the copy; other references stay. The copy is named original name +
    // "(Clone)", placed under `parent` (nullptr: the active scene's root) with
    // the original's local values; awake and onEnable run before this returns,
    // start before the copy's first update.
    static GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
    // The same, returning the copy's counterpart of a component of the original.
    template <class T>
    static T* instantiate(const T& originalComponent, GameObject* parent = nullptr);

    // The first active object with this name, or this "/"-separated path
    // from a root, in any loaded scene; nullptr when none.
    static GameObject* findActive(std::string_view nameOrPath);
    // The first active object with this tag; every active object with it.
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findAllWithTag(std::string_view tag);

    // Keeps a root object alive when scenes load alone. An object with a
    // parent is refused with a warning and stays with its scene.
    static void dontDestroyOnLoad(GameObject& object);

private:
    friend class World;
    friend class ObjectCopier;
    friend class SceneReader;

    Component* addComponentOfType(const std::type_info& type);
    static Component* instantiateComponentCounterpart(const Component& original, GameObject* parent);

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    Transform transform_;
    Scene* scene_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T>
T* GameObject::getComponent() const
{
    for (const auto& component : components_)
        if (auto* typed = dynamic_cast<T*>(component.get()))
            return typed;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const
{
    std::vector<T*> found;
    for (const auto& component : components_)
        if (auto* typed = dynamic_cast<T*>(component.get()))
            found.push_back(typed);
    return found;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy())
        return nullptr;
    if (T* own = getComponent<T>())
        return own;
    for (const auto& child : children_)
        if (T* found = child->getComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy())
        return found;
    for (T* own : getComponents<T>())
        found.push_back(own);
    for (const auto& child : children_)
        for (T* inner : child->getComponentsInChildren<T>(includeInactive))
            found.push_back(inner);
    return found;
}

template <class T>
T* GameObject::instantiate(const T& originalComponent, GameObject* parent)
{
    return dynamic_cast<T*>(instantiateComponentCounterpart(originalComponent, parent));
}

} // namespace engine
