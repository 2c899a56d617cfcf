/*
 * Resolves an image's sprite and remembers whether a picture was asked for, so that a missing
 * picture can be told from none. awake loads from the path field unless a sprite is already set.
 * setSprite and clearSprite keep the sprite, the asked flag, both paths and the report flag in
 * step. reportMissingPicture reads that state and logs once until either of them resets it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

std::shared_ptr<Sprite> spriteFromPath(const std::string& path)
{
    // Splits at the last '#', so the sheet's own path may contain one: "a#b#2" is index 2 of
    // "a#b".
    const auto hash = path.rfind('#');
    if (hash == std::string::npos)
        return SpriteLibrary::loadSprite(path);
    const std::string sheet = path.substr(0, hash);
    std::size_t index = 0;
    const char* first = path.data() + hash + 1;
    const char* last = path.data() + path.size();
    const auto [end, error] = std::from_chars(first, last, index);
    const auto sprites = SpriteLibrary::loadSheet(sheet);
    // "sheet#" fails with a parse error, "sheet#2x" because parsing stops before the end, and too
    // high an index on the size check.
    if (error != std::errc() || end != last || index >= sprites.size()) {
        Log::error("Image: no sprite \"" + path + "\"");
        return nullptr;
    }
    return sprites[index];
}

} // namespace

void Image::describe(ComponentType::Builder<Image>& type)
{
    describeGraphic(type);
    type.field("sprite", &Image::spritePath)
        .field("type", &Image::imageType)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount)
        .field("preserveAspect", &Image::preserveAspect);
}

void Image::awake()
{
    if (!sprite_ && !spritePath.empty()) {
        // Set whatever the load returns, so a failed load counts as missing.
        pictureAsked_ = true;
        askedPath_ = spritePath.path;
        sprite_ = spriteFromPath(spritePath.path);
    }
}

void Image::setSprite(std::shared_ptr<Sprite> sprite)
{
    sprite_ = std::move(sprite);
    pictureAsked_ = true;
    // Reads sprite_, as the parameter has been moved from.
    askedPath_ = sprite_ ? sprite_->resourcePath() : std::string();
    missingReported_ = false;
    spritePath.path = askedPath_;
}

void Image::clearSprite()
{
    sprite_.reset();
    pictureAsked_ = false;
    askedPath_.clear();
    missingReported_ = false;
    spritePath.path.clear();
}

void Image::reportMissingPicture() const
{
    if (missingReported_ || !pictureMissing())
        return;
    missingReported_ = true;
    Log::warning("Image on " + gameObject().path() + ": its picture" +
                 (askedPath_.empty() ? std::string() : " \"" + askedPath_ + "\"") +
                 " is missing, so it is not drawn");
}

void Image::setFillAmount(float amount)
{
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

} // namespace engine
