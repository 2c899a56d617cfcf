#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// A triangle mesh on the CPU: vertices and three indices per triangle. The
// renderer keeps a GPU copy keyed by id() and uploads again when version()
// changes, so call touch() after editing the arrays.
class MeshData {
public:
    MeshData();

    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::string name;

    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }
    void touch() { ++version_; }
    std::size_t triangleCount() const { return indices.size() / 3; }

    // Smallest box around the vertices (zero box when empty).
    glm::vec3 boundsMin() const { return bound(false); }
    glm::vec3 boundsMax() const { return bound(true); }

private:
    glm::vec3 bound(bool upper) const;

    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

} // namespace engine
