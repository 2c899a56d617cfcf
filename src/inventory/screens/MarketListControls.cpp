/*
 * Swaps the picture on the clear button's own object; a missing button or one without an image is
 * left alone.
 */
#include "inventory/screens/MarketListControls.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"

void MarketListControls::showClearSprite(engine::Button* clear, bool searching)
{
    if (!clear)
        return;
    if (auto* image = clear->gameObject().getComponent<engine::Image>())
        image->setSprite(engine::SpriteLibrary::loadSprite(searching ? "close" : "search"));
}
