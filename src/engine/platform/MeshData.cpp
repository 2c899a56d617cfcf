/*
 * Numbers meshes from an atomic counter, so ones constructed on different threads get different
 * ids, and scans the vertices for bounds.
 */
#include "engine/platform/MeshData.h"

#include <atomic>

namespace engine::platform {

MeshData::MeshData()
{
    static std::atomic<std::uint64_t> next{1};
    id_ = next.fetch_add(1);
}

glm::vec3 MeshData::boundsMin() const
{
    if (vertices.empty())
        return glm::vec3(0.0f);
    // Starts from a real vertex; starting from zero would wrongly include the origin.
    glm::vec3 low = vertices.front().position;
    for (const MeshVertex& v : vertices)
        low = glm::min(low, v.position);
    return low;
}

glm::vec3 MeshData::boundsMax() const
{
    if (vertices.empty())
        return glm::vec3(0.0f);
    glm::vec3 high = vertices.front().position;
    for (const MeshVertex& v : vertices)
        high = glm::max(high, v.position);
    return high;
}

} // namespace engine::platform
