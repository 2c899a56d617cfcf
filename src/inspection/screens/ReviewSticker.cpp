/*
 * Copies the inspected item at start and uses it to decide whether the sticker picture is visible
 * and which sprite it gets.
 */
#include "inspection/screens/ReviewSticker.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "handover/Review.h"

void ReviewSticker::describe(engine::ComponentType::Builder<ReviewSticker>& type)
{
    type.field("stickerImage", &ReviewSticker::stickerImage);
}

void ReviewSticker::start()
{
    weapon = handover::Review::weaponItem;
    initStickerItem();
}

void ReviewSticker::initStickerItem()
{
    engine::Image* image = stickerImage.get();
    if (!image)
        return;
    const bool sticker = weapon && weapon->gunkey == "sticker";
    image->gameObject().setActive(sticker);
    if (!sticker)
        return;
    std::string name = weapon->skinkey;
    // Only spaces and hyphens are dropped, and letter case stays: "gold-skull 2" becomes
    // "goldskull2".
    std::erase_if(name, [](char c) { return c == ' ' || c == '-'; });
    const std::string path = "Stickers/Applied/" + name;
    // Without a matching sprite the image stays active but is given null, so no earlier picture is
    // left.
    image->setSprite(engine::SpriteLibrary::exists(path) ? engine::SpriteLibrary::loadSprite(path) : nullptr);
}
