/*
 * Holds what the engine knows of one component class at run time: how to make it, and its fields
 * and methods by name. The Builder fills both tables through addField() and addMethod() while the
 * type is being registered.
 */
#include "engine/core/ComponentType.h"

#include "engine/core/Component.h"

namespace engine {

ComponentType::ComponentType(std::string name, std::type_index cppType, Factory factory, int executionOrder)
    : name_(std::move(name)), cppType_(cppType), factory_(std::move(factory)), executionOrder_(executionOrder)
{
}

const FieldInfo* ComponentType::field(std::string_view name) const
{
    for (const FieldInfo& info : fields_)
        if (info.name == name)
            return &info;
    return nullptr;
}

const ComponentType::Method* ComponentType::method(std::string_view name) const
{
    auto it = methods_.find(name);
    return it == methods_.end() ? nullptr : &it->second;
}

std::unique_ptr<Component> ComponentType::create() const
{
    std::unique_ptr<Component> component = factory_();
    // Set only after the factory returns, so a component's constructor cannot use type().
    component->type_ = this;
    return component;
}

void ComponentType::addField(FieldInfo info)
{
    for (FieldInfo& existing : fields_) {
        if (existing.name == info.name) {
            // Replaced in place, so a redeclared field keeps its position in the table.
            existing = std::move(info);
            return;
        }
    }
    fields_.push_back(std::move(info));
}

void ComponentType::addMethod(std::string name, Method method)
{
    methods_[std::move(name)] = std::move(method);
}

} // namespace engine
