#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

// A picture: a rectangle of a shared texture (in texels, origin bottom-left)
// with a pivot (normalised inside the rectangle, (0.5, 0.5) the centre).
class Sprite {
public:
    // A sprite over `texture`; an empty `rect` means the whole texture.
    Sprite(std::shared_ptr<Texture> texture, Rect rect = {}, glm::vec2 pivot = {0.5f, 0.5f},
           std::string name = {});

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    glm::vec2 pivot() const { return pivot_; }
    const std::string& name() const { return name_; }
    // The path that loads this sprite again ("case_bottom", "rarity#2");
    // empty for a sprite made in code.
    const std::string& resourcePath() const { return resourcePath_; }
    void setResourcePath(std::string path) { resourcePath_ = std::move(path); }
    // The rectangle in texture coordinates [0, 1].
    Rect uvRect() const;
    // The slicing borders in texels (left, bottom, right, top): the parts a
    // sliced image keeps at their size and a tiled image does not repeat.
    // Zero for a sprite without borders.
    glm::vec4 border() const { return border_; }
    // Sets the borders, each clamped to [0, the sprite's size].
    void setBorder(glm::vec4 border);

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    glm::vec2 pivot_;
    std::string name_;
    std::string resourcePath_;
    glm::vec4 border_{0.0f};
};

} // namespace engine
