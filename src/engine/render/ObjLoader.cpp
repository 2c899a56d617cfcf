/*
 * Converts OBJ text into an indexed triangle mesh. load() only reads the file and hands its text
 * to parse(), which walks the triangles of all shapes and appends them to one MeshData. A triangle
 * whose corners all have normals shares vertices through a map of index triples; any other gets a
 * flat normal and three vertices of its own. Errors are logged and give null, so a partly built
 * mesh is never returned.
 */
#include "engine/render/ObjLoader.h"

#include <map>
#include <tuple>

#include <tiny_obj_loader.h>

#include "engine/services/Log.h"
#include "engine/services/Resources.h"

namespace engine {

std::shared_ptr<MeshData> ObjLoader::load(const std::filesystem::path& file)
{
    std::optional<std::string> text = Resources::readFile(file);
    if (!text) {
        Log::error("mesh: cannot read " + file.string());
        return nullptr;
    }
    return parse(*text, file.string());
}

std::shared_ptr<MeshData> ObjLoader::parse(const std::string& text, const std::string& name)
{
    tinyobj::ObjReaderConfig config;
    // The loop below takes indices in threes, so larger polygons must be split first.
    config.triangulate = true;
    config.vertex_color = false;
    config.mtl_search_path = "";
    tinyobj::ObjReader reader;
    // An empty material text keeps the reader from opening files named in "mtllib".
    if (!reader.ParseFromString(text, "", config)) {
        Log::error("mesh: " + name + " is not a readable OBJ file: " + reader.Error());
        return nullptr;
    }
    const tinyobj::attrib_t& attrib = reader.GetAttrib();
    auto mesh = std::make_shared<MeshData>();
    mesh->name = name;

    // One output vertex per distinct (position, normal, uv) index triple.
    std::map<std::tuple<int, int, int>, std::uint32_t> shared;
    for (const tinyobj::shape_t& shape : reader.GetShapes()) {
        const std::vector<tinyobj::index_t>& indices = shape.mesh.indices;
        for (std::size_t face = 0; face + 2 < indices.size(); face += 3) {
            MeshVertex corner[3];
            bool hasNormals = true;
            for (int k = 0; k < 3; ++k) {
                const tinyobj::index_t& index = indices[face + k];
                // The last of the three floats must exist: with 4 positions (12 floats), index 3
                // reads up to element 11 and passes, while index 4 would need element 14 and
                // fails. One bad position rejects the whole mesh, since nothing can stand in for
                // it.
                if (index.vertex_index < 0 || 3 * static_cast<std::size_t>(index.vertex_index) + 2 >= attrib.vertices.size()) {
                    Log::error("mesh: " + name + " has a face with a vertex index out of range");
                    return nullptr;
                }
                corner[k].position = {attrib.vertices[3 * index.vertex_index], attrib.vertices[3 * index.vertex_index + 1],
                                      attrib.vertices[3 * index.vertex_index + 2]};
                // An absent normal index is negative; one past the end is treated the same way. A
                // single corner without a normal sends the whole triangle to the computed one.
                if (index.normal_index >= 0 && 3 * static_cast<std::size_t>(index.normal_index) + 2 < attrib.normals.size())
                    corner[k].normal = {attrib.normals[3 * index.normal_index], attrib.normals[3 * index.normal_index + 1],
                                        attrib.normals[3 * index.normal_index + 2]};
                else
                    hasNormals = false;
                if (index.texcoord_index >= 0 && 2 * static_cast<std::size_t>(index.texcoord_index) + 1 < attrib.texcoords.size())
                    corner[k].uv = {attrib.texcoords[2 * index.texcoord_index], attrib.texcoords[2 * index.texcoord_index + 1]};
                else
                    corner[k].uv = glm::vec2(0.0f);
            }
            if (!hasNormals) {
                // The corner order picks the side: (0,0,0), (1,0,0), (0,1,0) give +z, and swapping
                // the last two gives -z.
                glm::vec3 normal = glm::cross(corner[1].position - corner[0].position, corner[2].position - corner[0].position);
                float length = glm::length(normal);
                // A triangle without area has a zero cross product; dividing by its length would
                // give NaN, so +z is used.
                normal = length > 0.0f ? normal / length : glm::vec3(0.0f, 0.0f, 1.0f);
                for (MeshVertex& v : corner)
                    v.normal = normal;
                // Face normals make the corners distinct from their neighbours'.
                for (MeshVertex& v : corner) {
                    mesh->indices.push_back(static_cast<std::uint32_t>(mesh->vertices.size()));
                    mesh->vertices.push_back(v);
                }
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                const tinyobj::index_t& index = indices[face + k];
                auto key = std::make_tuple(index.vertex_index, index.normal_index, index.texcoord_index);
                // The size before the push is the index the new vertex will get. For a known
                // triple emplace changes nothing and returns the earlier index, so two triangles
                // sharing two identical corners end up with 6 indices but 4 vertices. Corners that
                // differ only in normal or texture coordinate stay separate.
                auto [it, inserted] = shared.emplace(key, static_cast<std::uint32_t>(mesh->vertices.size()));
                if (inserted)
                    mesh->vertices.push_back(corner[k]);
                mesh->indices.push_back(it->second);
            }
        }
    }
    // Reached by text that parses but has no faces, such as one with positions only.
    if (mesh->indices.empty()) {
        Log::error("mesh: " + name + " holds no triangle");
        return nullptr;
    }
    return mesh;
}

} // namespace engine
