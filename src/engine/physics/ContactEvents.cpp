/*
 * Delivers one callback to each component of an object in two passes: first it records handles,
 * then it resolves each one just before its call.
 */
#include "engine/physics/ContactEvents.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

void ContactEvents::send(const ObjectHandle& objectHandle, const std::function<void(Component&)>& event)
{
    GameObject* object = objectHandle.get();
    if (!object)
        return;
    // Handlers may add or destroy components, so the loop that calls them runs over this copy and
    // not over the object's own list.
    std::vector<Handle<Component>> targets;
    for (std::size_t i = 0; i < object->componentCount(); ++i)
        targets.emplace_back(object->component(i));
    for (const Handle<Component>& target : targets)
        if (Component* component = target.get())
            event(*component);
}

} // namespace engine
