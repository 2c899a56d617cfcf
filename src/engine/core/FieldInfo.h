#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace engine {

class Component;
class GameObject;
class Object;

// The kinds of values a component field can hold.
enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Vec4, Color, Asset, Object, Component, List };

// How a field reads, writes and copies references. Scene loading fills
// findObject / findComponent from the file's ids; writing a dump fills refOf;
// copying a template fills remap. Unset members mean "no references here".
struct FieldRefs {
    // The object or component that a reference value names, or nullptr.
    std::function<GameObject*(const nlohmann::json&)> findObject;
    std::function<Component*(const nlohmann::json&)> findComponent;
    // The value that names `target` (null when it has none).
    std::function<nlohmann::json(const Object* target)> refOf;
    // The counterpart of `target` in a copy (target itself when outside the copy).
    std::function<Object*(Object* target)> remap;
};

// One serialised field of a component type: its name in scene files and the
// operations on the member it stands for.
//
// read throws (nlohmann::json::exception or std::runtime_error) when the
// value has the wrong shape; the caller logs it with where it came from and
// leaves the member as it was.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    // For lists: the kind of the elements.
    FieldKind elementKind = FieldKind::Int;
    std::function<void(Component& target, const nlohmann::json& value, const FieldRefs& refs)> read;
    std::function<nlohmann::json(const Component& source, const FieldRefs& refs)> write;
    std::function<void(const Component& source, Component& target, const FieldRefs& refs)> copy;
};

} // namespace engine
