#include "engine/core/FieldTraits.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace detail {

namespace {
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

Color parseHexColor(const std::string& text)
{
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9))
        throw std::runtime_error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    size_t channelCount = (text.size() - 1) / 2;
    for (size_t channel = 0; channel < channelCount; ++channel) {
        int high = hexDigit(text[1 + 2 * channel]);
        int low = hexDigit(text[2 + 2 * channel]);
        if (high < 0 || low < 0)
            throw std::runtime_error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

void requireRefShape(const nlohmann::json& value, const char* member)
{
    if (!value.is_object() || value.size() != 1 || !value.contains(member))
        throw std::runtime_error(std::string("expected {\"") + member + "\": id} or null");
}

Component* readComponentRef(const nlohmann::json& value, const FieldRefs& refs)
{
    if (value.is_null())
        return nullptr;
    requireRefShape(value, "component");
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
    return ObjectHandle(static_cast<GameObject*>(detail::remapRef(value.get(), refs)));
}

} // namespace engine
