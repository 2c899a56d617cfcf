#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A mesh made of boxes, written as a Wavefront OBJ file with normals and
// texture coordinates (a side projection over the whole mesh, so a skin
// texture lies along the weapon).
class MeshWriter {
public:
    // Adds the axis-aligned box from (x0, y0, z0) to (x1, y1, z1).
    void addBox(float x0, float y0, float z0, float x1, float y1, float z1);

    // A placeholder model of the given shape ("gun", "knife", "gloves" or
    // "grenade"), about 1 unit long along x.
    static MeshWriter weapon(const std::string& shape);

    // The same boxes turned a quarter about y so that their length lies
    // along z ((x, y, z) -> (-z, y, x)), scaled to `length` units long.
    MeshWriter laidAlongZ(float length) const;

    // Writes the OBJ text; false when the file cannot be written. Texture
    // coordinates project the whole mesh sideways: u along `lengthAxis`
    // (0 x, 2 z), v along y.
    bool save(const std::filesystem::path& file, const std::string& objectName, int lengthAxis = 0) const;

private:
    struct Box {
        float min[3];
        float max[3];
    };
    std::vector<Box> boxes_;
};
