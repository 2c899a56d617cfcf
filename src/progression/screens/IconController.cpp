/*
 * Loads the avatar sheet on demand and writes one of its sprites into an image from the
 * constructor; the object itself keeps nothing.
 */
#include "progression/screens/IconController.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"

std::vector<std::shared_ptr<engine::Sprite>>& IconController::icons()
{
    static std::vector<std::shared_ptr<engine::Sprite>> sheet;
    // An empty result is not final: the next call tries the load again.
    if (sheet.empty())
        sheet = engine::SpriteLibrary::loadSheet("icons");
    return sheet;
}

IconController::IconController(const engine::Handle<engine::Image>& image, int index)
{
    engine::Image* target = image.get();
    const auto& sheet = icons();
    if (!target || sheet.empty())
        return;
    bool inside = index >= 0 && static_cast<size_t>(index) < sheet.size();
    target->setSprite(sheet[inside ? index : 0]);
}
