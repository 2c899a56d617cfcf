#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "engine/core/AssetRef.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

// A texture drawn in the element's rectangle, through `material` when set.
// uvRect (x, y, width, height in texture fractions) picks the part drawn.
class RawImage : public Graphic {
public:
    AssetRef texturePath;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    static void describe(ComponentType::Builder<RawImage>& type);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

protected:
    void awake() override;

private:
    std::shared_ptr<Texture> texture_;
};

} // namespace engine
