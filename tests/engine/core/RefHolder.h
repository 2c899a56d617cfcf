/*
 * Gives the scene, prefab and dump tests a component whose fields range from plain values and
 * vectors to asset paths and references. Its field table pairs member pointers with the names used
 * in scene files, and the tests check both directions, loading and dumping.
 */
#pragma once

#include "Recorder.h"

#include "engine/core/AssetRef.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

// A component with one field of every kind the field table supports.
class RefHolder : public engine::Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string text;
    std::optional<std::string> maybeText;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 margins{0.0f};
    engine::Color tint;
    engine::AssetRef sprite;
    engine::ObjectHandle target;
    engine::Handle<Recorder> recorder;
    // An entry may be an empty handle; it still takes up its place in the list.
    std::vector<engine::ObjectHandle> cells;
    std::vector<int> numbers;
    // Not in the field table: instantiate leaves it at its default.
    int runtimeOnly = 0;

    // The strings are the keys in scene files and dumps. Renaming one makes files with the old key
    // report an unknown field, and the member then stays at its default.
    static void describe(engine::ComponentType::Builder<RefHolder>& type)
    {
        type.field("flag", &RefHolder::flag)
            .field("count", &RefHolder::count)
            .field("speed", &RefHolder::speed)
            .field("text", &RefHolder::text)
            .field("maybeText", &RefHolder::maybeText)
            .field("size", &RefHolder::size)
            .field("offset", &RefHolder::offset)
            .field("margins", &RefHolder::margins)
            .field("tint", &RefHolder::tint)
            .field("sprite", &RefHolder::sprite)
            .field("target", &RefHolder::target)
            .field("recorder", &RefHolder::recorder)
            .field("cells", &RefHolder::cells)
            .field("numbers", &RefHolder::numbers);
    }
};
