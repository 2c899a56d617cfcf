/*
 * Maps C++ member types to their JSON form at compile time. Each specialisation offers the same
 * set: a kind, and static read, write and copy functions that take a FieldRefs, which plain values
 * ignore and references use to find, name or remap their target. Vectors of elements delegate to
 * the traits of the element type, so supported types nest. Reading reports a wrong shape by
 * throwing and returns a new value, so the caller's member is untouched until the read has
 * succeeded.
 */
#pragma once

#include "engine/core/AssetRef.h"
#include "engine/core/Color.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/Handle.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <concepts>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Declared only, to keep this header light; code that uses the traits of a Handle<C> must see the
// full definition of C.
class Component;
class GameObject;

// How one member type of a field reads from and writes to scene JSON and
// copies into a template's copy. Specialised below for every supported type;
// a field of another type does not compile.
template <class T>
struct FieldTraits;

namespace detail {
// Parses "#RRGGBB" or "#RRGGBBAA"; throws std::runtime_error otherwise.
Color parseHexColor(const std::string& text);

// The length must match exactly: for N = 3, both [1, 2] and [1, 2, 3, 4] throw. An element that is
// not a number makes get<float>() throw.
template <int N>
glm::vec<N, float> readVector(const nlohmann::json& value)
{
    if (!value.is_array() || value.size() != static_cast<size_t>(N))
        throw std::runtime_error("expected an array of " + std::to_string(N) + " numbers");
    glm::vec<N, float> result;
    for (int i = 0; i < N; ++i)
        result[i] = value.at(i).get<float>();
    return result;
}

template <int N>
nlohmann::json writeVector(const glm::vec<N, float>& value)
{
    // Starts as an explicit array, because a default json value is null.
    nlohmann::json array = nlohmann::json::array();
    for (int i = 0; i < N; ++i)
        array.push_back(value[i]);
    return array;
}
} // namespace detail

// Values that JSON holds as they are.
template <class T, FieldKind K>
struct PlainFieldTraits {
    static constexpr FieldKind kind = K;
    // get throws when the JSON type does not fit, such as a string for an int. Numbers convert
    // among themselves, so 2.7 read into an int gives 2.
    static T read(const nlohmann::json& value, const FieldRefs&) { return value.get<T>(); }
    static nlohmann::json write(const T& value, const FieldRefs&) { return value; }
    static T copy(const T& value, const FieldRefs&) { return value; }
};

template <>
struct FieldTraits<bool> : PlainFieldTraits<bool, FieldKind::Bool> {};
template <>
struct FieldTraits<int> : PlainFieldTraits<int, FieldKind::Int> {};
// Shares the kind Int with int, so the kind alone does not tell the width of the member; the same
// holds for float and double below.
template <>
struct FieldTraits<int64_t> : PlainFieldTraits<int64_t, FieldKind::Int> {};
template <>
struct FieldTraits<float> : PlainFieldTraits<float, FieldKind::Float> {};
template <>
struct FieldTraits<double> : PlainFieldTraits<double, FieldKind::Float> {};
template <>
struct FieldTraits<std::string> : PlainFieldTraits<std::string, FieldKind::String> {};

// A string that may be null, kept apart from "": JSON null reads as nullopt.
template <>
struct FieldTraits<std::optional<std::string>> {
    static constexpr FieldKind kind = FieldKind::String;
    static std::optional<std::string> read(const nlohmann::json& value, const FieldRefs&)
    {
        if (value.is_null())
            return std::nullopt;
        return value.get<std::string>();
    }
    static nlohmann::json write(const std::optional<std::string>& value, const FieldRefs&)
    {
        // Both arms are built as json so that the conditional has a single type.
        return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
    }
    static std::optional<std::string> copy(const std::optional<std::string>& value, const FieldRefs&) { return value; }
};

// Enumerations are stored as their integer value.
template <class E>
    requires std::is_enum_v<E>
struct FieldTraits<E> {
    static constexpr FieldKind kind = FieldKind::Int;
    // Files hold the number and not the name, so reordering enumerators or inserting one in the
    // middle changes what existing files mean.
    static E read(const nlohmann::json& value, const FieldRefs&) { return static_cast<E>(value.get<int>()); }
    static nlohmann::json write(const E& value, const FieldRefs&) { return static_cast<int>(value); }
    static E copy(const E& value, const FieldRefs&) { return value; }
};

// Common base of the glm vector types. N sets the array length in JSON and K the reported kind, so
// the two must be kept in agreement in the specialisations below.
template <int N, FieldKind K>
struct VectorFieldTraits {
    static constexpr FieldKind kind = K;
    static glm::vec<N, float> read(const nlohmann::json& value, const FieldRefs&) { return detail::readVector<N>(value); }
    static nlohmann::json write(const glm::vec<N, float>& value, const FieldRefs&) { return detail::writeVector<N>(value); }
    static glm::vec<N, float> copy(const glm::vec<N, float>& value, const FieldRefs&) { return value; }
};
template <>
struct FieldTraits<glm::vec2> : VectorFieldTraits<2, FieldKind::Vec2> {};
template <>
struct FieldTraits<glm::vec3> : VectorFieldTraits<3, FieldKind::Vec3> {};
template <>
struct FieldTraits<glm::vec4> : VectorFieldTraits<4, FieldKind::Vec4> {};

// Reads three notations: a hex string, [r, g, b] and [r, g, b, a]. Writing uses the four-number
// array alone, so a colour read from hex comes back out as numbers.
template <>
struct FieldTraits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    static Color read(const nlohmann::json& value, const FieldRefs&)
    {
        if (value.is_string())
            return detail::parseHexColor(value.get<std::string>());
        // Without an alpha the colour is opaque: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
        if (value.is_array() && value.size() == 3) {
            glm::vec3 rgb = detail::readVector<3>(value);
            return Color{rgb.r, rgb.g, rgb.b, 1.0f};
        }
        // Whatever is left must be an array of four; other values, null included, throw from
        // readVector with a message that asks for 4 numbers.
        glm::vec4 rgba = detail::readVector<4>(value);
        return Color{rgba.r, rgba.g, rgba.b, rgba.a};
    }
    static nlohmann::json write(const Color& value, const FieldRefs&) { return nlohmann::json::array({value.r, value.g, value.b, value.a}); }
    static Color copy(const Color& value, const FieldRefs&) { return value; }
};

// Null reads as a default AssetRef and a string as a reference to that path. Writing stores just
// the path; the asset itself is not looked up in either direction.
template <>
struct FieldTraits<AssetRef> {
    static constexpr FieldKind kind = FieldKind::Asset;
    static AssetRef read(const nlohmann::json& value, const FieldRefs&)
    {
        return value.is_null() ? AssetRef{} : AssetRef{value.get<std::string>()};
    }
    static nlohmann::json write(const AssetRef& value, const FieldRefs&) { return value.path; }
    static AssetRef copy(const AssetRef& value, const FieldRefs&) { return value; }
};

// A reference to a game object: {"object": id} in scene files, null for none.
template <>
struct FieldTraits<ObjectHandle> {
    static constexpr FieldKind kind = FieldKind::Object;
    // These three are defined in the .cpp file, where GameObject is a complete type and its
    // conversions to and from Object are known.
    static ObjectHandle read(const nlohmann::json& value, const FieldRefs& refs);
    static nlohmann::json write(const ObjectHandle& value, const FieldRefs& refs);
    static ObjectHandle copy(const ObjectHandle& value, const FieldRefs& refs);
};

namespace detail {
// Throws std::runtime_error unless `value` is {"<member>": id}.
void requireRefShape(const nlohmann::json& value, const char* member);
// Returns nullptr for JSON null or when refs has no findComponent; a reference that the lookup
// cannot resolve throws instead, so the two cases stay distinct.
Component* readComponentRef(const nlohmann::json& value, const FieldRefs& refs);
nlohmann::json writeRef(const Object* target, const FieldRefs& refs);
// Returns the target itself when it is null or when refs has no remap.
Object* remapRef(Object* target, const FieldRefs& refs);
} // namespace detail

// A reference to a component of type C: {"component": id}, null for none.
// A reference to a component of another type is refused.
template <class C>
    requires std::derived_from<C, Component>
struct FieldTraits<Handle<C>> {
    static constexpr FieldKind kind = FieldKind::Component;
    // An empty handle means that the file says null or that no lookup is set.
    static Handle<C> read(const nlohmann::json& value, const FieldRefs& refs)
    {
        Component* found = detail::readComponentRef(value, refs);
        if (!found)
            return {};
        // The lookup knows nothing of C, so the type is checked here at run time; a component of a
        // class derived from C passes.
        C* typed = dynamic_cast<C*>(found);
        if (!typed)
            throw std::runtime_error("the referenced component has another type");
        return Handle<C>(typed);
    }
    static nlohmann::json write(const Handle<C>& value, const FieldRefs& refs) { return detail::writeRef(value.get(), refs); }
    static Handle<C> copy(const Handle<C>& value, const FieldRefs& refs)
    {
        // remap returns a plain Object, so the cast goes back down to C; a null result, or one of
        // another type, gives an empty handle.
        return Handle<C>(dynamic_cast<C*>(detail::remapRef(value.get(), refs)));
    }
};

// A list applies the element's traits to one item after another and passes refs along, which is
// what makes lists of handles work.
template <class E>
struct FieldTraits<std::vector<E>> {
    static constexpr FieldKind kind = FieldKind::List;
    // Describes one level only: for a vector of vectors of int, both kind and elementKind are
    // List.
    static constexpr FieldKind elementKind = FieldTraits<E>::kind;
    static std::vector<E> read(const nlohmann::json& value, const FieldRefs& refs)
    {
        if (!value.is_array())
            throw std::runtime_error("expected a list");
        std::vector<E> result;
        result.reserve(value.size());
        // One bad element throws and the whole list is given up, so a partly read list does not
        // reach the caller.
        for (const auto& element : value)
            result.push_back(FieldTraits<E>::read(element, refs));
        return result;
    }
    static nlohmann::json write(const std::vector<E>& value, const FieldRefs& refs)
    {
        nlohmann::json array = nlohmann::json::array();
        for (const auto& element : value)
            array.push_back(FieldTraits<E>::write(element, refs));
        return array;
    }
    // Copies item by item rather than as a whole vector, so that references inside the list are
    // remapped to their counterparts.
    static std::vector<E> copy(const std::vector<E>& value, const FieldRefs& refs)
    {
        std::vector<E> result;
        result.reserve(value.size());
        for (const auto& element : value)
            result.push_back(FieldTraits<E>::copy(element, refs));
        return result;
    }
};

} // namespace engine
