/*
 * Builds materials from JSON resources and answers typed reads of their properties. load() goes
 * through the public setters, so the JSON type of a value decides which variant alternative is
 * stored. The getters share one pattern: find the name, then ask the variant for the wanted type
 * and fall back when either step fails. Reading therefore never throws for a wrong type, while
 * load() turns exceptions into a log line and a null result.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include "engine/services/Log.h"
#include "engine/services/Resources.h"

namespace engine {

Material::Material(std::string shader) : shader_(std::move(shader)) {}

std::shared_ptr<Material> Material::load(std::string_view path)
{
    const auto json = Resources::loadJson(path);
    if (!json) {
        Log::error("Material: no material resource \"" + std::string(path) + "\"");
        return nullptr;
    }
    try {
        // A missing "shader" gives "Default". A root that is not an object, or a shader that is
        // not a string, makes value() throw, which the catch below handles.
        auto material = std::make_shared<Material>(json->value("shader", "Default"));
        if (json->contains("properties")) {
            for (const auto& [name, value] : json->at("properties").items()) {
                // Integers and fractions both count as numbers here. Booleans, nulls and objects
                // match no branch and reject the whole material.
                if (value.is_number()) {
                    material->setFloat(name, value.get<float>());
                } else if (value.is_array()) {
                    // [1, 0.5, 0] becomes a colour with alpha 1. Fewer than three entries make
                    // at() throw; entries after the fourth are ignored.
                    material->setColor(name, {value.at(0).get<float>(), value.at(1).get<float>(),
                                              value.at(2).get<float>(),
                                              value.size() > 3 ? value.at(3).get<float>() : 1.0f});
                } else if (value.is_string()) {
                    // The result is stored as it comes: a null texture would still make
                    // hasProperty() true while getTexture() gives null.
                    material->setTexture(name, Texture::load(value.get<std::string>()));
                } else {
                    throw std::runtime_error("property \"" + name + "\" has an unknown type");
                }
            }
        }
        return material;
    } catch (const std::exception& e) {
        Log::error("Material: bad material \"" + std::string(path) + "\": " + e.what());
        return nullptr;
    }
}

bool Material::hasProperty(std::string_view name) const
{
    return properties_.find(name) != properties_.end();
}

float Material::getFloat(std::string_view name, float defaultValue) const
{
    auto found = properties_.find(name);
    if (found == properties_.end())
        return defaultValue;
    // get_if yields null on a type mismatch, where std::get would throw.
    const float* value = std::get_if<float>(&found->second);
    return value ? *value : defaultValue;
}

Color Material::getColor(std::string_view name, Color defaultValue) const
{
    auto found = properties_.find(name);
    if (found == properties_.end())
        return defaultValue;
    const Color* value = std::get_if<Color>(&found->second);
    return value ? *value : defaultValue;
}

std::shared_ptr<Texture> Material::getTexture(std::string_view name) const
{
    auto found = properties_.find(name);
    if (found == properties_.end())
        return nullptr;
    const auto* value = std::get_if<std::shared_ptr<Texture>>(&found->second);
    return value ? *value : nullptr;
}

} // namespace engine
