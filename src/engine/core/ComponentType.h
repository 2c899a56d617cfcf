#pragma once

#include "engine/core/FieldInfo.h"
#include "engine/core/FieldTraits.h"

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;

// One registered component type: its name in scene files, its execution
// order, its field table and its table of methods callable by name.
//
// The field table is the single description of a type's serialised state:
// scene loading reads it, instantiate copies it, dumps write it. A type
// declares it in a static member `describe(ComponentType::Builder<T>&)`:
//
//     static void describe(engine::ComponentType::Builder<CloneAndArrange>& type)
//     {
//         type.field("scrollSpeed", &CloneAndArrange::scrollSpeed);
//         type.method("canAllowChecking", &CloneAndArrange::canAllowChecking);
//     }
//
// Types are created by ComponentRegistry::add and live as long as the registry.
class ComponentType {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Method = std::function<void(Component&)>;

    ComponentType(std::string name, std::type_index cppType, Factory factory, int executionOrder);
    ComponentType(const ComponentType&) = delete;
    ComponentType& operator=(const ComponentType&) = delete;

    const std::string& name() const { return name_; }
    std::type_index cppType() const { return cppType_; }
    // Lower runs earlier within a phase; 0 is the default.
    int executionOrder() const { return executionOrder_; }
    void setExecutionOrder(int order) { executionOrder_ = order; }

    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* field(std::string_view name) const;
    // The method registered under `name`, or nullptr.
    const Method* method(std::string_view name) const;

    // A new component of this type, not yet attached to an object.
    std::unique_ptr<Component> create() const;

    template <class T>
    class Builder {
    public:
        explicit Builder(ComponentType& type) : type_(type) {}

        // Declares member `member` (of T or of a base of T) as the
        // serialised field `name`. A later declaration of the same name
        // replaces the earlier one.
        template <class V, class Owner>
            requires std::derived_from<T, Owner>
        Builder& field(std::string name, V Owner::*member)
        {
            FieldInfo info;
            info.name = std::move(name);
            info.kind = FieldTraits<V>::kind;
            if constexpr (requires { FieldTraits<V>::elementKind; })
                info.elementKind = FieldTraits<V>::elementKind;
            info.read = [member](Component& target, const nlohmann::json& value, const FieldRefs& refs) {
                static_cast<T&>(target).*member = FieldTraits<V>::read(value, refs);
            };
            info.write = [member](const Component& source, const FieldRefs& refs) {
                return FieldTraits<V>::write(static_cast<const T&>(source).*member, refs);
            };
            info.copy = [member](const Component& source, Component& target, const FieldRefs& refs) {
                static_cast<T&>(target).*member = FieldTraits<V>::copy(static_cast<const T&>(source).*member, refs);
            };
            type_.addField(std::move(info));
            return *this;
        }

        // Declares `function` (of T or of a base of T) as callable by name
        // (invoke, invokeRepeating).
        template <class Owner>
            requires std::derived_from<T, Owner>
        Builder& method(std::string name, void (Owner::*function)())
        {
            type_.addMethod(std::move(name), [function](Component& target) { (static_cast<T&>(target).*function)(); });
            return *this;
        }

    private:
        ComponentType& type_;
    };

private:
    void addField(FieldInfo info);
    void addMethod(std::string name, Method method);

    std::string name_;
    std::type_index cppType_;
    Factory factory_;
    int executionOrder_;
    std::vector<FieldInfo> fields_;
    std::map<std::string, Method, std::less<>> methods_;
};

} // namespace engine
