/*
 * Holds the non-template half of field reading, writing and copying, mostly for references. These
 * pass through the FieldRefs callbacks: reading checks the JSON shape and then looks up the
 * target, writing asks for a value that names it, and copying asks for its counterpart. An unset
 * callback gives an empty reference on reading, null on writing and the unchanged target on
 * copying.
 */
#include "engine/core/FieldTraits.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace detail {

Color parseHexColor(const std::string& text)
{
    std::optional<Color> color = Color::fromHex(text);
    if (!color)
        throw std::runtime_error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return *color;
}

void requireRefShape(const nlohmann::json& value, const char* member)
{
    // The size test refuses extra members, so {"object": 5, "name": 1} throws.
    if (!value.is_object() || value.size() != 1 || !value.contains(member))
        throw std::runtime_error(std::string("expected {\"") + member + "\": id} or null");
}

Component* readComponentRef(const nlohmann::json& value, const FieldRefs& refs)
{
    if (value.is_null())
        return nullptr;
    requireRefShape(value, "component");
    // The shape was checked first, so a malformed value throws even when no lookup is set.
    if (!refs.findComponent)
        return nullptr;
    Component* found = refs.findComponent(value);
    if (!found)
        throw std::runtime_error("no component with reference " + value.dump());
    return found;
}

nlohmann::json writeRef(const Object* target, const FieldRefs& refs)
{
    if (!target || !refs.refOf)
        return nullptr;
    return refs.refOf(target);
}

Object* remapRef(Object* target, const FieldRefs& refs)
{
    if (!target || !refs.remap)
        return target;
    return refs.remap(target);
}

} // namespace detail

ObjectHandle FieldTraits<ObjectHandle>::read(const nlohmann::json& value, const FieldRefs& refs)
{
    if (value.is_null())
        return {};
    detail::requireRefShape(value, "object");
    if (!refs.findObject)
        return {};
    GameObject* found = refs.findObject(value);
    if (!found)
        throw std::runtime_error("no object with reference " + value.dump());
    return ObjectHandle(found);
}

nlohmann::json FieldTraits<ObjectHandle>::write(const ObjectHandle& value, const FieldRefs& refs)
{
    return detail::writeRef(value.get(), refs);
}

ObjectHandle FieldTraits<ObjectHandle>::copy(const ObjectHandle& value, const FieldRefs& refs)
{
    // The static_cast relies on remap giving back a GameObject for a GameObject.
    return ObjectHandle(static_cast<GameObject*>(detail::remapRef(value.get(), refs)));
}

} // namespace engine
