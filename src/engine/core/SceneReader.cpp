/*
 * Turns JSON scene data into game objects attached to a world, and turns game objects back into
 * JSON. read walks the entries depth first through readObject, which attaches an object before it
 * fills in its values, components, children and overrides. On the way remember records ids in ids_
 * and readSettings queues field data in pending_; readFields needs both, so it runs after the
 * whole walk. The queue holds pointers into the caller's JSON, which must stay unchanged until
 * read returns. dump works on its own and uses none of this state.
 */
#include "engine/core/SceneReader.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectCopier.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
// The data lists x, y, z, w while the glm constructor takes w first, so [0, 0, 0, 1] becomes
// quat(1, 0, 0, 0), the identity.
glm::quat readQuaternion(const nlohmann::json& value)
{
    glm::vec4 xyzw = detail::readVector<4>(value);
    return glm::quat(xyzw.w, xyzw.x, xyzw.y, xyzw.z);
}

// The key tells the two kinds of target apart, and readFields picks its lookup by the same two
// keys. A target that is not a GameObject is written as a component.
nlohmann::json refTo(const Object* target)
{
    if (dynamic_cast<const GameObject*>(target))
        return {{"object", target->instanceId()}};
    return {{"component", target->instanceId()}};
}
} // namespace

SceneReader::SceneReader(World& world, std::string source) : world_(world), source_(std::move(source)) {}

std::vector<GameObject*> SceneReader::read(const nlohmann::json& data, Scene& scene, GameObject* parent)
{
    std::vector<GameObject*> created;
    auto objects = data.find("objects");
    if (objects == data.end() || !objects->is_array()) {
        warn(nullptr, "no \"objects\" list");
        return created;
    }
    // Only top objects are collected; readObject attaches children to their parents itself. An
    // entry that gives nullptr is left out of the result.
    for (const auto& entry : *objects)
        if (GameObject* object = readObject(entry, parent, scene))
            created.push_back(object);
    for (const PendingFields& pending : pending_)
        readFields(pending);
    // The queued pointers lead into data, which belongs to the caller, so none may be left for a
    // later read.
    pending_.clear();
    return created;
}

GameObject* SceneReader::readObject(const nlohmann::json& entry, GameObject* parent, Scene& scene)
{
    if (!entry.is_object()) {
        warn(parent, "an object entry is not a JSON object");
        return nullptr;
    }
    // Both branches leave one owned object, which attachNew then takes over, so the steps after it
    // are the same for a prefab copy and a new object.
    std::unique_ptr<GameObject> owned;
    auto prefab = entry.find("prefab");
    if (prefab != entry.end()) {
        // A prefab value that is not a string ends up as nullptr too, so one warning covers both
        // cases. The skipped entry takes its children and overrides with it.
        GameObject* original =
            prefab->is_string() ? world_.prefab(prefab->get<std::string>(), World::IfMissing::Quiet) : nullptr;
        if (!original) {
            warn(parent, "the prefab " + prefab->dump() + " is missing; the entry is skipped");
            return nullptr;
        }
        owned = ObjectCopier::copy(*original);
    } else {
        owned = std::make_unique<GameObject>("GameObject", nullptr);
    }
    // Attaching comes before the values are read, so warnings about them can give the object's
    // path.
    GameObject* object = world_.attachNew(std::move(owned), parent, scene);
    remember(entry, *object);
    // The first value of a wrong type ends this block: a bad name leaves the tag and active flag
    // unread as well, while a bad active flag keeps the name and tag already set. Placement,
    // components and children are still read.
    try {
        if (auto name = entry.find("name"); name != entry.end())
            object->name_ = name->get<std::string>();
        if (auto tag = entry.find("tag"); tag != entry.end())
            object->tag_ = tag->get<std::string>();
        if (auto active = entry.find("active"); active != entry.end())
            object->activeSelf_ = active->get<bool>();
    } catch (const std::exception& e) {
        warn(object, std::string("bad name, tag or active flag: ") + e.what());
    }
    readPlacement(entry, *object);
    if (auto components = entry.find("components"); components != entry.end()) {
        if (components->is_array()) {
            for (const auto& component : *components)
                readComponent(component, *object);
        } else {
            warn(object, "\"components\" is not a list");
        }
    }
    if (auto children = entry.find("children"); children != entry.end()) {
        if (children->is_array()) {
            for (const auto& child : *children)
                readObject(child, object, scene);
        } else {
            warn(object, "\"children\" is not a list");
        }
    }
    // Overrides come after components and children, so a path can also reach children this entry
    // added, and an index also counts its added components. Their fields are queued last too, so
    // an override wins over a value the entry itself gave the same field.
    if (auto overrides = entry.find("overrides"); overrides != entry.end()) {
        if (prefab == entry.end())
            warn(object, "\"overrides\" needs a \"prefab\"; they are ignored");
        else if (!overrides->is_array())
            warn(object, "\"overrides\" is not a list");
        else
            for (const auto& item : *overrides)
                readOverride(item, *object);
    }
    return object;
}

// Without a "type" the override applies to the object at the path; with one it applies to a
// component of that object and goes through readSettings, as a new component does.
void SceneReader::readOverride(const nlohmann::json& entry, GameObject& copy)
{
    if (!entry.is_object()) {
        warn(&copy, "an override is not a JSON object");
        return;
    }
    std::string path;
    if (auto member = entry.find("path"); member != entry.end()) {
        if (!member->is_string()) {
            warn(&copy, "an override's \"path\" is not a string");
            return;
        }
        path = member->get<std::string>();
    }
    // A missing or empty path means the root of the copy.
    GameObject* target = path.empty() ? &copy : copy.find(path);
    if (!target) {
        warn(&copy, "override: there is no object \"" + path + "\" in the copy; the override is skipped");
        return;
    }
    auto typeName = entry.find("type");
    if (typeName == entry.end()) {
        if (entry.contains("fields") || entry.contains("enabled"))
            warn(target, "override: fields or \"enabled\" without a \"type\" are ignored");
        // An override may carry an id of its own. This is how an object inside a prefab copy
        // becomes reachable by references, since copying records no ids.
        remember(entry, *target);
        if (auto active = entry.find("active"); active != entry.end()) {
            if (active->is_boolean())
                target->activeSelf_ = active->get<bool>();
            else
                warn(target, "override: \"active\" is not true or false; it is ignored");
        }
        readPlacement(entry, *target);
        return;
    }
    const ComponentType* type = typeName->is_string() ? ComponentRegistry::instance().find(typeName->get<std::string>()) : nullptr;
    // A missing index, or one that is not an integer, counts as 0, the first component of the
    // type.
    int index = 0;
    if (auto member = entry.find("index"); member != entry.end() && member->is_number_integer())
        index = member->get<int>();
    Component* component = nullptr;
    // The index is counted down only on components of the wanted type, because the type test comes
    // first. For components A, B, A with type A and index 1, the first A lowers it to 0, B leaves
    // it alone and the second A is taken. An unknown type gives a null pointer, so the loop never
    // starts.
    for (size_t i = 0; type && i < target->componentCount() && !component; ++i)
        if (&target->component(i)->type() == type && index-- == 0)
            component = target->component(i);
    if (!component) {
        // The contains test must come before entry["index"], because reading an absent key of a
        // constant JSON object with [] is undefined.
        warn(target, "override: the object has no component " + typeName->dump() +
                         (entry.contains("index") ? " of index " + entry["index"].dump() : std::string()) +
                         "; the override is skipped");
        return;
    }
    readSettings(entry, *component);
}

// Absent keys leave the current value alone, so a prefab copy keeps its own placement where the
// entry says nothing. The first malformed value ends the reading: a bad rotation keeps the new
// position but skips euler and scale.
void SceneReader::readPlacement(const nlohmann::json& entry, GameObject& object)
{
    Transform& transform = object.transform();
    try {
        if (auto position = entry.find("position"); position != entry.end())
            transform.setLocalPosition(detail::readVector<3>(*position));
        if (auto rotation = entry.find("rotation"); rotation != entry.end())
            transform.setLocalRotation(readQuaternion(*rotation));
        // Read after "rotation", so euler angles win when an entry gives both.
        if (auto euler = entry.find("euler"); euler != entry.end())
            transform.setLocalEulerAngles(detail::readVector<3>(*euler));
        if (auto scale = entry.find("scale"); scale != entry.end())
            transform.setLocalScale(detail::readVector<3>(*scale));
    } catch (const std::exception& e) {
        warn(&object, std::string("bad placement: ") + e.what());
    }
}

void SceneReader::readComponent(const nlohmann::json& entry, GameObject& object)
{
    // The object test is repeated below because for other JSON kinds the iterator is only a
    // placeholder.
    auto typeName = entry.is_object() ? entry.find("type") : entry.end();
    if (!entry.is_object() || typeName == entry.end() || !typeName->is_string()) {
        warn(&object, "a component entry has no \"type\"");
        return;
    }
    const ComponentType* type = ComponentRegistry::instance().find(typeName->get<std::string>());
    if (!type) {
        Log::error(source_ + ": " + object.path() + ": unknown component type \"" + typeName->get<std::string>() +
                   "\"; the component is skipped");
        return;
    }
    std::unique_ptr<Component> component = type->create();
    // The owner must be set before readSettings, whose warnings ask the component for its game
    // object.
    component->owner_ = &object;
    // Ownership moves into the object's list on the next line, so the plain pointer is kept for
    // readSettings.
    Component* created = component.get();
    object.components_.push_back(std::move(component));
    readSettings(entry, *created);
}

void SceneReader::readSettings(const nlohmann::json& entry, Component& component)
{
    remember(entry, component);
    // An "enabled" value that is not a boolean is passed over without a warning, and the flag
    // keeps its value.
    if (auto enabled = entry.find("enabled"); enabled != entry.end() && enabled->is_boolean())
        component.enabled_ = enabled->get<bool>();
    if (auto fields = entry.find("fields"); fields != entry.end()) {
        // Only the address is queued. The values are read once every id of the data is known.
        if (fields->is_object())
            pending_.push_back({&component, &*fields});
        else
            warn(&component.gameObject(), component.type().name() + ": \"fields\" is not a JSON object");
    }
}

// Each field is read in its own try block, so a bad value costs that field alone and the others
// are still set.
void SceneReader::readFields(const PendingFields& pending)
{
    FieldRefs refs;
    // The field traits have checked the shape: {"object": id} or {"component": id}.
    refs.findObject = [this](const nlohmann::json& value) -> GameObject* {
        // Ids are looked up by their JSON text, as remember stored them. The cast gives nullptr
        // when the id belongs to a component, so an "object" reference cannot yield the wrong
        // kind.
        auto it = ids_.find(value.at("object").dump());
        return it == ids_.end() ? nullptr : dynamic_cast<GameObject*>(it->second);
    };
    refs.findComponent = [this](const nlohmann::json& value) -> Component* {
        auto it = ids_.find(value.at("component").dump());
        return it == ids_.end() ? nullptr : dynamic_cast<Component*>(it->second);
    };
    Component& component = *pending.component;
    const ComponentType& type = component.type();
    for (const auto& [name, value] : pending.fields->items()) {
        const FieldInfo* field = type.field(name);
        if (!field) {
            warn(&component.gameObject(), type.name() + " has no field \"" + name + "\"");
            continue;
        }
        try {
            field->read(component, value, refs);
        } catch (const std::exception& e) {
            warn(&component.gameObject(), type.name() + "." + name + ": " + e.what());
        }
    }
}

// The key is the id's JSON text, so the number 5 and the string "5" are two different ids. An
// entry without an id is still built, but references cannot reach it.
void SceneReader::remember(const nlohmann::json& entry, Object& target)
{
    auto id = entry.find("id");
    if (id == entry.end())
        return;
    // emplace does not replace an existing key, which is why the first holder of an id keeps it.
    if (!ids_.emplace(id->dump(), &target).second)
        warn(nullptr, "the id " + id->dump() + " is used twice; references reach the first one");
}

// The path is left out when there is no object. With the source "scene Intro" and an object at
// Root/Door, a line starts "scene Intro: Root/Door: ".
void SceneReader::warn(const GameObject* object, const std::string& message) const
{
    Log::warning(source_ + (object ? ": " + object->path() : std::string()) + ": " + message);
}

// Works down the children by recursion. A tag of "Untagged" and flags that are true are left out
// to keep the entry short. An object that came from a prefab is written in full, without a
// "prefab" key.
nlohmann::json SceneReader::dump(const GameObject& object)
{
    FieldRefs refs;
    refs.refOf = [](const Object* target) { return refTo(target); };

    nlohmann::json entry;
    entry["name"] = object.name();
    entry["id"] = object.instanceId();
    if (object.tag() != "Untagged")
        entry["tag"] = object.tag();
    if (!object.activeSelf())
        entry["active"] = false;
    const Transform& transform = object.transform();
    entry["position"] = detail::writeVector<3>(transform.localPosition());
    const glm::quat& rotation = transform.localRotation();
    // Same x, y, z, w order as readQuaternion expects, so a written rotation reads back unchanged.
    entry["rotation"] = {rotation.x, rotation.y, rotation.z, rotation.w};
    entry["scale"] = detail::writeVector<3>(transform.localScale());
    nlohmann::json components = nlohmann::json::array();
    for (size_t i = 0; i < object.componentCount(); ++i) {
        const Component& component = *object.component(i);
        nlohmann::json item{{"type", component.type().name()}, {"id", component.instanceId()}};
        if (!component.enabled())
            item["enabled"] = false;
        nlohmann::json fields = nlohmann::json::object();
        // Each field writes its own value and turns references into ids through refs.
        for (const FieldInfo& field : component.type().fields())
            fields[field.name] = field.write(component, refs);
        item["fields"] = std::move(fields);
        components.push_back(std::move(item));
    }
    entry["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    for (size_t i = 0; i < object.childCount(); ++i)
        children.push_back(dump(*object.child(i)));
    entry["children"] = std::move(children);
    return entry;
}

} // namespace engine
