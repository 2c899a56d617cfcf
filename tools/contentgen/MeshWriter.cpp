/*
 * Collects axis-aligned boxes and turns them into OBJ text. Shapes are first built along x, may
 * then be copied into a second mesh turned along z and resized, and are written out last. Each box
 * is stored with its corners sorted, and both the resizing and the texture projection measure the
 * bounds of the whole list, so all boxes must be added before either step.
 */
#include "MeshWriter.h"

#include <algorithm>
#include <fstream>
#include <limits>

void MeshWriter::addBox(float x0, float y0, float z0, float x1, float y1, float z1)
{
    // Sorting per axis lets callers give any two opposite corners. The writer relies on it: its
    // face table assumes min lies below max, and swapped values would turn faces inside out.
    boxes_.push_back({{std::min(x0, x1), std::min(y0, y1), std::min(z0, z1)},
                      {std::max(x0, x1), std::max(y0, y1), std::max(z0, z1)}});
}

MeshWriter MeshWriter::weapon(const std::string& shape)
{
    MeshWriter mesh;
    if (shape == "knife") {
        mesh.addBox(-0.5f, -0.04f, -0.03f, -0.1f, 0.04f, 0.03f);  // handle
        mesh.addBox(-0.1f, -0.06f, -0.04f, -0.06f, 0.06f, 0.04f); // guard
        mesh.addBox(-0.06f, -0.03f, -0.01f, 0.5f, 0.05f, 0.01f);  // blade
    } else if (shape == "gloves") {
        mesh.addBox(-0.3f, -0.2f, -0.06f, 0.1f, 0.2f, 0.06f); // palm
        for (int finger = 0; finger < 4; ++finger) {
            // Fingers start at y -0.18, -0.08, 0.02 and 0.12. Each is 0.07 wide, which leaves gaps
            // of 0.03 and ends the last at 0.19, inside the palm's 0.2.
            const float y = -0.18f + finger * 0.1f;
            mesh.addBox(0.1f, y, -0.04f, 0.35f, y + 0.07f, 0.04f);
        }
        mesh.addBox(-0.1f, 0.2f, -0.04f, 0.05f, 0.32f, 0.04f); // thumb
    } else if (shape == "grenade") {
        mesh.addBox(-0.15f, -0.25f, -0.15f, 0.15f, 0.2f, 0.15f); // body
        mesh.addBox(-0.05f, 0.2f, -0.05f, 0.05f, 0.3f, 0.05f);  // fuse
        mesh.addBox(0.05f, 0.1f, -0.02f, 0.12f, 0.3f, 0.02f);   // lever
    } else {
        mesh.addBox(-0.5f, -0.05f, -0.05f, 0.2f, 0.12f, 0.05f);   // receiver and stock
        mesh.addBox(0.2f, 0.02f, -0.025f, 0.55f, 0.08f, 0.025f);  // barrel
        mesh.addBox(-0.2f, -0.3f, -0.04f, -0.08f, -0.05f, 0.04f); // grip
        mesh.addBox(0.0f, -0.25f, -0.03f, 0.1f, -0.05f, 0.03f);   // magazine
    }
    return mesh;
}

MeshWriter MeshWriter::laidAlongZ(float length) const
{
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    for (const auto& box : boxes_) {
        low = std::min(low, box.min[0]);
        high = std::max(high, box.max[0]);
    }
    // The built-in gun spans x -0.5 to 0.55, so a length of 20 gives a scale of about 19.05. All
    // three axes share it, which keeps the proportions. The floor avoids dividing by zero.
    const float scale = length / std::max(high - low, 1e-6f);
    MeshWriter turned;
    for (const auto& box : boxes_)
        turned.addBox(-box.max[2] * scale, box.min[1] * scale, box.min[0] * scale, -box.min[2] * scale,
                      box.max[1] * scale, box.max[0] * scale);
    return turned;
}

bool MeshWriter::save(const std::filesystem::path& file, const std::string& objectName, int lengthAxis) const
{
    const int axes[2] = {lengthAxis == 2 ? 2 : 0, 1};
    std::ofstream out(file);
    if (!out)
        return false;
    // OBJ numbers need a decimal point, whatever the global locale uses.
    out.imbue(std::locale::classic());
    float low[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float high[2] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const auto& box : boxes_)
        for (int axis = 0; axis < 2; ++axis) {
            low[axis] = std::min(low[axis], box.min[axes[axis]]);
            high[axis] = std::max(high[axis], box.max[axes[axis]]);
        }
    const auto u = [&](float x) { return (x - low[0]) / std::max(high[0] - low[0], 1e-6f); };
    const auto v = [&](float y) { return (y - low[1]) / std::max(high[1] - low[1], 1e-6f); };

    out << "# placeholder model\no " << objectName << "\n";
    out << "vn 1 0 0\nvn -1 0 0\nvn 0 1 0\nvn 0 -1 0\nvn 0 0 1\nvn 0 0 -1\n";
    // Corner c of a box: bit 0 picks x, bit 1 y, bit 2 z.
    static const int faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    // OBJ indices start at 1 and run on through the file, so the second box's corner 0 is vertex
    // 9.
    int base = 0;
    for (const auto& box : boxes_) {
        for (int c = 0; c < 8; ++c) {
            const float x = (c & 1) ? box.max[0] : box.min[0];
            const float y = (c & 2) ? box.max[1] : box.min[1];
            const float z = (c & 4) ? box.max[2] : box.min[2];
            out << "v " << x << ' ' << y << ' ' << z << "\nvt " << u(lengthAxis == 2 ? z : x) << ' ' << v(y) << "\n";
        }
        // The rows of the face table follow the order of the vn lines, so f + 1 is also the
        // normal's index. Reordering one means reordering the other.
        for (int f = 0; f < 6; ++f) {
            out << "f";
            for (int corner : faces[f]) {
                const int index = base + corner + 1;
                out << ' ' << index << '/' << index << '/' << (f + 1);
            }
            out << "\n";
        }
        base += 8;
    }
    // Flushing first brings out errors still hidden in the buffer.
    return static_cast<bool>(out.flush());
}
