/*
 * Binds a holder to its cell: the prefab overload makes a copy and passes it to the other
 * overload, which sets root before calling CollectViews, because findView searches under root.
 */
#include "engine/ui/BaseViewsHolder.h"

#include "engine/services/Log.h"

namespace engine {

void BaseViewsHolder::Init(const GameObject& prefab, GameObject& parent, int index)
{
    GameObject* copy = GameObject::instantiate(prefab, &parent);
    if (!copy) {
        Log::error("BaseViewsHolder: cannot copy the cell template " + prefab.name());
        return;
    }
    Init(*copy, index);
}

void BaseViewsHolder::Init(GameObject& existingRoot, int index)
{
    root = ObjectHandle(&existingRoot);
    itemIndex = index;
    existingRoot.setActive(true);
    CollectViews();
}

} // namespace engine
