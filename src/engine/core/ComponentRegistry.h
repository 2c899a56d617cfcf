#pragma once

#include "engine/core/ComponentType.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;

// The registry of component types by name.
//
// Filled explicitly: each library has its own registration function (for
// example registerItemsComponents(ComponentRegistry&)), and the executable
// and the tests call the ones they need before loading scenes. Nothing
// registers itself during static initialisation. One process-wide instance;
// main thread only.
class ComponentRegistry {
public:
    static ComponentRegistry& instance();

    // Registers T under `name`, with its field table from T::describe when
    // T has one. Registering the same type again under the same name returns
    // the existing entry (and sets the order); a name already used by another
    // type is logged and refused (returns the existing entry of that name).
    template <class T>
    ComponentType& add(std::string name, int executionOrder = 0)
    {
        if (ComponentType* existing = byName(name)) {
            if (existing->cppType() == std::type_index(typeid(T)))
                existing->setExecutionOrder(executionOrder);
            else
                refuseDuplicate(name);
            return *existing;
        }
        auto type = std::make_unique<ComponentType>(std::move(name), std::type_index(typeid(T)),
                                                    [] { return std::unique_ptr<Component>(new T()); }, executionOrder);
        if constexpr (requires(ComponentType::Builder<T>& builder) { T::describe(builder); }) {
            ComponentType::Builder<T> builder(*type);
            T::describe(builder);
        }
        return insert(std::move(type));
    }

    // The type registered under `name`, or nullptr.
    const ComponentType* find(std::string_view name) const;
    // The type registered for the C++ class, or nullptr.
    const ComponentType* find(std::type_index cppType) const;
    template <class T>
    const ComponentType* find() const { return find(std::type_index(typeid(T))); }

    // Changes the execution order of a registered type; false when unknown.
    bool setExecutionOrder(std::string_view name, int order);

    std::vector<std::string> names() const;

private:
    ComponentType* byName(std::string_view name);
    ComponentType& insert(std::unique_ptr<ComponentType> type);
    static void refuseDuplicate(const std::string& name);

    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::map<std::type_index, ComponentType*> byType_;
};

} // namespace engine
