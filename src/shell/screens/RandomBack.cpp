/*
 * Picks one sprite of a sheet at random for the image on its own object.
 */
#include "shell/screens/RandomBack.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/RandomSource.h"
#include "engine/ui/Image.h"

void RandomBack::start()
{
    auto* image = gameObject().getComponent<engine::Image>();
    const auto maps = engine::SpriteLibrary::loadSheet("maps");
    // A sheet of 8 gives 5 and a sheet of 3 gives 3; at 0 the method ends before drawing from an
    // empty range.
    const int count = std::min(kMaps, static_cast<int>(maps.size()));
    if (!image || count == 0)
        return;
    // A scripted draw (tests) may lie outside the range.
    const int index = engine::RandomSource::engine().range(0, count);
    if (index >= 0 && index < count)
        image->setSprite(maps[static_cast<std::size_t>(index)]);
}
