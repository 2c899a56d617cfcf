#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// Sprites and sprite sheets by resource path.
//
// A sprite resource is a PNG under the resources folder ("case_bottom" is
// resources/case_bottom.png). A sheet is a PNG with a metadata file beside it,
// "<path>.sheet.json" (format in docs/ui-toolkit.md), that lists its
// sub-sprites in order; a PNG without metadata is a sheet of one sprite.
// Results are cached per path and shared; each sprite knows the path that
// loads it again ("rarity#2" for the third sprite of "rarity"). Main thread only.
class SpriteLibrary {
public:
    // The whole picture of `path` as one sprite; null, logged, when missing.
    static std::shared_ptr<Sprite> loadSprite(std::string_view path);

    // The sub-sprites of the sheet `path` in metadata order; empty, logged,
    // when the picture is missing or the metadata is malformed.
    static std::vector<std::shared_ptr<Sprite>> loadSheet(std::string_view path);

    // True when a picture exists for `path`; logs nothing for a missing one.
    static bool exists(std::string_view path);

    // Forgets every cached sprite and sheet (and the textures under them).
    static void clearCache();
};

} // namespace engine
