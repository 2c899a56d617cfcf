#pragma once

#include "engine/core/FieldTraits.h"

#include <string>

// The slide priority of one layout of the main menu, by the layout object's
// name: a higher priority enters from the right.
struct LayoutPriority {
    std::string layoutName;
    int priority = 0;
};

namespace engine {

// A priority in scene data: {"layoutName": "...", "priority": n}.
template <>
struct FieldTraits<LayoutPriority> {
    // Read and written as a JSON object; the kind only labels the field.
    static constexpr FieldKind kind = FieldKind::String;
    static LayoutPriority read(const nlohmann::json& value, const FieldRefs&)
    {
        if (!value.is_object())
            throw std::runtime_error("expected an object with layoutName and priority");
        LayoutPriority entry;
        entry.layoutName = value.value("layoutName", std::string());
        entry.priority = value.value("priority", 0);
        return entry;
    }
    static nlohmann::json write(const LayoutPriority& value, const FieldRefs&)
    {
        return nlohmann::json{{"layoutName", value.layoutName}, {"priority", value.priority}};
    }
    static LayoutPriority copy(const LayoutPriority& value, const FieldRefs&) { return value; }
};

} // namespace engine
