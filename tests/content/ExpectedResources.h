#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class ComponentRegistry;
}

// The resources that the game asks for by path: what the catalog rows imply,
// the fixed names and lists that the game's code uses, and the asset fields
// of scene and prefab files. Built independently of the generator, from the
// rules the game's lookups follow, so that the two can be checked against
// each other.
class ExpectedResources {
public:
    enum class Kind { Sprite, Sheet, Sound, Model, Material, SkinTexture, SceneAsset };

    struct Entry {
        Kind kind;
        std::string path;
        std::string reason; // where the need comes from, for the failure message
        int minSprites = 1; // sheets only
    };

    // The rules of the game's picture lookups, for one catalog key pair.
    static std::string smallPicture(std::string_view gunKey, std::string_view skinKey);
    static std::string skinTextureName(std::string_view gunKey, std::string_view skinKey);

    // Adds what one catalog row implies.
    void addCatalogRow(const nlohmann::json& row);
    // Adds what the rows of a catalog text (a JSON array) imply; a row that
    // is not an object of strings is recorded in malformedRows().
    void addCatalog(const nlohmann::json& rows);
    // Adds the fixed sprites, sheets, sounds, models and drop lists.
    void addFixed();
    // Adds every asset field of the scene data ({"objects": [...]}) whose
    // component type is registered; `source` names the file. Types that are
    // not registered are recorded in uninspectedTypes().
    void addScene(const nlohmann::json& scene, const std::string& source, const engine::ComponentRegistry& registry);

    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<std::string>& malformedRows() const { return malformedRows_; }
    const std::vector<std::string>& uninspectedTypes() const { return uninspectedTypes_; }

    // The entry's file under the content roots, or why it does not resolve.
    // Sheets must also load through the sprite library with at least
    // minSprites sprites. Empty when the entry resolves.
    static std::string problem(const Entry& entry);

private:
    void add(Kind kind, std::string path, std::string reason, int minSprites = 1);
    void addPair(std::string_view gunKey, std::string_view skinKey, const std::string& reason);
    void addObject(const nlohmann::json& object, const std::string& source, const engine::ComponentRegistry& registry);

    std::vector<Entry> entries_;
    std::vector<std::string> malformedRows_;
    std::vector<std::string> uninspectedTypes_;
};
