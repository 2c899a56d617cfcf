/*
 * Detaches an object from its parent before the engine keeps it.
 */
#include "shell/screens/LongLivedObject.h"

#include "engine/core/GameObject.h"

void LongLivedObject::keep(engine::GameObject& object)
{
    if (object.parent())
        object.setParent(nullptr);
    engine::GameObject::dontDestroyOnLoad(object);
}
