/*
 * Keeps the component types in two indexes, one by scene name and one by C++ class. byName_ owns
 * the types and byType_ only points at them, so both must be filled together, which insert() does.
 * The add() template checks the name through byName() before it builds a type.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/services/Log.h"

namespace engine {

ComponentRegistry& ComponentRegistry::instance()
{
    static ComponentRegistry registry;
    return registry;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const
{
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::find(std::type_index cppType) const
{
    auto it = byType_.find(cppType);
    return it == byType_.end() ? nullptr : it->second;
}

bool ComponentRegistry::setExecutionOrder(std::string_view name, int order)
{
    ComponentType* type = byName(name);
    if (!type)
        return false;
    type->setExecutionOrder(order);
    return true;
}

std::vector<std::string> ComponentRegistry::names() const
{
    std::vector<std::string> result;
    // The map is sorted, so the names come out in ascending order.
    for (const auto& [name, type] : byName_)
        result.push_back(name);
    return result;
}

ComponentType* ComponentRegistry::byName(std::string_view name)
{
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

ComponentType& ComponentRegistry::insert(std::unique_ptr<ComponentType> type)
{
    // Taken before the move below; moving the unique_ptr passes on ownership but leaves the object
    // where it is.
    ComponentType& entry = *type;
    // emplace keeps an entry that exists, so a class registered under a second name is still found
    // by class as the first.
    byType_.emplace(entry.cppType(), &entry);
    byName_.emplace(entry.name(), std::move(type));
    return entry;
}

void ComponentRegistry::refuseDuplicate(const std::string& name)
{
    Log::error("component type name \"" + name + "\" is already registered for another type");
}

} // namespace engine
