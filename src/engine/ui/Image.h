#pragma once

#include <memory>

#include "engine/core/AssetRef.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

// A sprite drawn in the element's rectangle, optionally filled in part.
//
// In scene data `sprite` is a resource path; "sheet#n" picks sub-sprite n of
// a sheet. A path that does not resolve is logged and leaves no sprite.
class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

    AssetRef spritePath;
    Type imageType = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Part shown by a filled image, clamped to [0, 1].
    float fillAmount = 1.0f;
    bool preserveAspect = false;

    static void describe(ComponentType::Builder<Image>& type);

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    // Sets the sprite (null clears it); the path field follows, so a dump
    // of the scene loads the same sprite again.
    void setSprite(std::shared_ptr<Sprite> sprite);
    void setFillAmount(float amount);

protected:
    void awake() override;

private:
    std::shared_ptr<Sprite> sprite_;
};

} // namespace engine
