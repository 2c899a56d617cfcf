/*
 * Rarity codes are mapped to sheet positions, and an image gets the sprite its kind selects; each
 * kind sets something, so a reused image does not keep its former picture.
 */
#include "items/ui/CardSprite.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "items/Rarity.h"

CardSprite CardSprite::ofRarityCode(const std::string& code)
{
    int index = Rarity::sheetIndex(code);
    return index >= 0 ? sheet(index) : none();
}

void CardSprite::apply(engine::Image& image, const std::vector<std::shared_ptr<engine::Sprite>>& rarity) const
{
    switch (kind) {
    case Kind::None:
        image.setSprite(nullptr);
        break;
    case Kind::Sheet:
        // With six sprites in the sheet, index 5 is drawn, while 6 or -1 clears the image.
        image.setSprite(sheetIndex >= 0 && static_cast<size_t>(sheetIndex) < rarity.size() ? rarity[sheetIndex] : nullptr);
        break;
    case Kind::Resource:
        image.setSprite(engine::SpriteLibrary::loadSprite(path));
        break;
    }
}
