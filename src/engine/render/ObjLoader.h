#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/MeshData.h"

namespace engine {

// Reads Wavefront OBJ meshes (polygons triangulated, all groups merged into
// one mesh). Materials in the file are ignored: a mesh renderer brings its
// own. Missing normals are computed per face; missing texture coordinates
// read as (0, 0).
class ObjLoader {
public:
    // The mesh in `file`, or null when the file cannot be read, is malformed
    // or holds no triangle; the reason is logged with the file name.
    static std::shared_ptr<MeshData> load(const std::filesystem::path& file);

    // The same from OBJ text (`name` is used in log lines and the mesh name).
    static std::shared_ptr<MeshData> parse(const std::string& text, const std::string& name);
};

} // namespace engine
