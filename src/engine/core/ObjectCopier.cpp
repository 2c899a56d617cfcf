/*
 * Copies a subtree in two passes. copyTree first builds the objects and components and records
 * each original with its counterpart; copy then fills in the component fields, using that map to
 * redirect references. Fields have to wait because one may refer to an object that comes later in
 * the tree.
 */
#include "engine/core/ObjectCopier.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/ExceptionBarrier.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"

#include <vector>

namespace engine {

std::unique_ptr<GameObject> ObjectCopier::copy(const GameObject& original)
{
    std::map<const Object*, Object*> counterparts;
    std::unique_ptr<GameObject> root = copyTree(original, counterparts);

    FieldRefs refs;
    // A target outside the map, null included, comes back unchanged.
    refs.remap = [&counterparts](Object* target) -> Object* {
        auto it = counterparts.find(target);
        return it == counterparts.end() ? target : it->second;
    };
    for (const auto& [source, target] : counterparts) {
        const auto* sourceComponent = dynamic_cast<const Component*>(source);
        if (!sourceComponent)
            continue;
        // copyTree created this counterpart from the source's own type, so the pair always
        // matches.
        auto* targetComponent = static_cast<Component*>(target);
        for (const FieldInfo& field : sourceComponent->type().fields()) {
            // One field that throws is logged, and the remaining fields are still copied.
            try {
                field.copy(*sourceComponent, *targetComponent, refs);
            } catch (const std::exception& e) {
                Log::error("instantiate: field " + field.name + " of " + ExceptionBarrier::describe(sourceComponent) +
                           " was not copied: " + e.what());
            }
        }
    }
    return root;
}

std::unique_ptr<GameObject> ObjectCopier::copyTree(const GameObject& original,
                                                   std::map<const Object*, Object*>& counterparts)
{
    // The null scene leaves the copy unattached; the caller places it.
    auto copy = std::make_unique<GameObject>(original.name_, nullptr);
    copy->tag_ = original.tag_;
    copy->activeSelf_ = original.activeSelf_;
    copy->transform_.copyLocalFrom(original.transform_);
    counterparts[&original] = copy.get();
    for (const auto& component : original.components_) {
        std::unique_ptr<Component> counterpart = component->type().create();
        counterpart->owner_ = copy.get();
        counterpart->enabled_ = component->enabled_;
        counterparts[component.get()] = counterpart.get();
        copy->components_.push_back(std::move(counterpart));
    }
    for (const auto& child : original.children_) {
        // A child awaiting destruction gets no counterpart, so a reference to it from a copied
        // field keeps pointing at the original child.
        if (child->pendingDestroy_)
            continue;
        std::unique_ptr<GameObject> childCopy = copyTree(*child, counterparts);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

} // namespace engine
