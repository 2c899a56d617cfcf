/*
 * Fills in a sprite's defaults from its texture and converts its texel rectangle to texture
 * coordinates. The rectangle is settled in the constructor, and both uvRect() and the border
 * limits depend on it.
 */
#include "engine/render/Sprite.h"

#include <glm/common.hpp>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot, std::string name)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), name_(std::move(name))
{
    // Either size at or below zero selects the whole texture, and the given x and y are dropped
    // too.
    if (rect_.width <= 0 || rect_.height <= 0) {
        rect_ = texture_ ? Rect{0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())}
                         : Rect{};
    }
    if (name_.empty() && texture_)
        name_ = texture_->name();
}

Rect Sprite::uvRect() const
{
    if (!texture_ || texture_->width() == 0 || texture_->height() == 0)
        return {};
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    // On a 200x100 texture, (50, 25, 100, 50) becomes (0.25, 0.25, 0.5, 0.5).
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

void Sprite::setBorder(glm::vec4 border)
{
    const glm::vec4 size{rect_.width, rect_.height, rect_.width, rect_.height};
    // On a 10x6 sprite, (12, 2, 3, 8) becomes (10, 2, 3, 6).
    border_ = glm::clamp(border, glm::vec4(0.0f), size);
}

} // namespace engine
