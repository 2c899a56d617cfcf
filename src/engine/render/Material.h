#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/render/Colors.h"
#include "engine/render/Texture.h"

namespace engine {

// A shader name with named properties ("_MainTex", "_BlurSize", "_Color").
//
// A property holds a float, a colour or a texture; reading one under another
// type, or one that was never set, gives the caller's default. Copies are
// independent (textures inside stay shared), as when a renderer clones its
// material before changing it.
class Material {
public:
    using Property = std::variant<float, Color, std::shared_ptr<Texture>>;

    explicit Material(std::string shader = "Default");

    // A material resource: JSON {"shader": name, "properties": {name: value}}
    // where a number is a float, [r, g, b, a] a colour and a string a texture
    // path. Null, logged, when missing or malformed.
    static std::shared_ptr<Material> load(std::string_view path);

    const std::string& shader() const { return shader_; }
    void setShader(std::string shader) { shader_ = std::move(shader); }

    bool hasProperty(std::string_view name) const;

    void setFloat(const std::string& name, float value) { properties_[name] = value; }
    float getFloat(std::string_view name, float defaultValue = 0.0f) const;
    void setColor(const std::string& name, Color value) { properties_[name] = value; }
    Color getColor(std::string_view name, Color defaultValue = Colors::white()) const;
    void setTexture(const std::string& name, std::shared_ptr<Texture> value) { properties_[name] = std::move(value); }
    std::shared_ptr<Texture> getTexture(std::string_view name) const;

    // "_MainTex", the picture most shaders draw.
    std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> texture) { setTexture("_MainTex", std::move(texture)); }

    // Every property, by name, for a backend to bind.
    const std::map<std::string, Property, std::less<>>& properties() const { return properties_; }

private:
    std::string shader_;
    std::map<std::string, Property, std::less<>> properties_;
};

} // namespace engine
