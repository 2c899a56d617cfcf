#pragma once

#include <string>

namespace engine {

// A reference to a resource by its path (a sprite, a clip, a material), as
// set in scene data. The engine core keeps only the path; the library that
// owns the resource kind resolves it through engine::Resources. Empty path:
// no asset.
struct AssetRef {
    std::string path;

    bool empty() const { return path.empty(); }
    friend bool operator==(const AssetRef&, const AssetRef&) = default;
};

} // namespace engine
