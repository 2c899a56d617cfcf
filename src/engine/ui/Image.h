#pragma once

#include <memory>
#include <string>

#include "engine/core/AssetRef.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

// A sprite drawn in the element's rectangle, optionally filled in part.
//
// In scene data `sprite` is a resource path; "sheet#n" picks sub-sprite n of
// a sheet. A path that does not resolve is logged and leaves no sprite.
//
// An image that was never given a picture draws the plain rectangle of its
// colour (a panel, a tint). One whose picture was asked for and is missing
// draws nothing: a missing logo must not show as a white square.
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
    // Sets the sprite; the path field follows, so a dump of the scene loads
    // the same sprite again. A null sprite counts as a missing picture.
    void setSprite(std::shared_ptr<Sprite> sprite);
    // Takes the picture away on purpose: the image then draws the plain
    // rectangle of its colour, as one that was never given a picture.
    void clearSprite();
    // True when a picture was asked for (a sprite path in the scene data, or
    // setSprite) and there is none: the image is then not drawn.
    bool pictureMissing() const { return pictureAsked_ && !sprite_; }
    // Logs, the first time only for this image, that it is not drawn for
    // want of its picture. For the drawers, which skip the image.
    void reportMissingPicture() const;
    void setFillAmount(float amount);

protected:
    void awake() override;

private:
    std::shared_ptr<Sprite> sprite_;
    bool pictureAsked_ = false;
    std::string askedPath_;
    mutable bool missingReported_ = false;
};

} // namespace engine
