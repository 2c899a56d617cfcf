#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

// One pooled cell of a GridAdapter: its root object (a copy of the cell
// template) and the item it shows. Subclasses find their views in
// CollectViews. Owned by the adapter.
class BaseViewsHolder {
public:
    virtual ~BaseViewsHolder() = default;

    ObjectHandle root;
    int itemIndex = -1;

    // Copies `prefab` under `parent` for `index`, activates it and collects
    // the views. A failed copy is logged and leaves root empty.
    void Init(const GameObject& prefab, GameObject& parent, int index);
    // Adopts an existing object as the root.
    void Init(GameObject& existingRoot, int index);

    // Finds the holder's views under root; the base does nothing.
    virtual void CollectViews() {}

    // The component T of the child at `path` under root, or nullptr.
    template <class T>
    T* findView(std::string_view path) const
    {
        GameObject* at = root ? root->find(path) : nullptr;
        return at ? at->getComponent<T>() : nullptr;
    }
};

} // namespace engine
