/*
 * Numbers meshes as they are constructed and computes either corner of their bounding box.
 */
#include "engine/render/MeshData.h"

#include <atomic>

namespace engine {

MeshData::MeshData()
{
    // Atomic, so meshes constructed on different threads get distinct ids.
    static std::atomic<std::uint64_t> next{1};
    id_ = next.fetch_add(1);
}

glm::vec3 MeshData::bound(bool upper) const
{
    if (vertices.empty())
        return glm::vec3(0.0f);
    // Starting from a real vertex, not from zero, keeps the origin out of the box.
    glm::vec3 result = vertices.front().position;
    for (const MeshVertex& v : vertices)
        result = upper ? glm::max(result, v.position) : glm::min(result, v.position);
    return result;
}

} // namespace engine
