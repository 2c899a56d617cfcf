#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class Sprite;
}

// Which picture an item card, a strip cell or a preview cell draws in one of
// its images: a sub-sprite of the sheet "rarity", a sprite resource by path,
// or none. The screens decide with pure functions that give a CardSprite and
// apply it with apply(), so the rules are tested without pictures.
struct CardSprite {
    enum class Kind { None, Sheet, Resource };

    Kind kind = Kind::None;
    int sheetIndex = -1;
    std::string path;

    static CardSprite none() { return {}; }
    static CardSprite sheet(int index) { return {Kind::Sheet, index, {}}; }
    static CardSprite resource(std::string resourcePath) { return {Kind::Resource, -1, std::move(resourcePath)}; }
    // The sheet position of a rarity code ("c" 0 to "a" 5), none for another code.
    static CardSprite ofRarityCode(const std::string& code);

    // Sets the image's sprite: the sheet entry (none when the sheet is
    // shorter), the loaded resource (null, logged by the loader, when the
    // picture is missing) or null.
    void apply(engine::Image& image, const std::vector<std::shared_ptr<engine::Sprite>>& rarity) const;

    bool operator==(const CardSprite&) const = default;
};
