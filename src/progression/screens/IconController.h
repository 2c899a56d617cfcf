#pragma once

#include "engine/core/Handle.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class Sprite;
}

// The avatar pictures: the sprites of the sheet "icons", loaded on first use
// and kept for the process. Making one puts avatar `index` into `image`,
// or the first avatar when the index lies outside the sheet.
class IconController {
public:
    static std::vector<std::shared_ptr<engine::Sprite>>& icons();

    IconController(const engine::Handle<engine::Image>& image, int index);
};
