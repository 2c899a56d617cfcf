/*
 * Turns a renderer's resource paths into a mesh and a material when it wakes. describe() exposes
 * the paths and the colour as fields, and awake() then loads whatever is still unset. Meshes come
 * from a static cache in loadMesh(), so an edit to one shows in every renderer using that path.
 */
#include "engine/render/MeshRenderer.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/Material.h"
#include "engine/services/Log.h"
#include "engine/services/Resources.h"

namespace engine {

void MeshRenderer::describe(ComponentType::Builder<MeshRenderer>& type)
{
    type.field("mesh", &MeshRenderer::meshPath)
        .field("material", &MeshRenderer::materialPath)
        .field("color", &MeshRenderer::color);
}

std::shared_ptr<MeshData> MeshRenderer::loadMesh(const std::string& path)
{
    static std::map<std::string, std::shared_ptr<MeshData>> cache;
    if (auto found = cache.find(path); found != cache.end())
        return found->second;
    std::shared_ptr<MeshData> mesh;
    if (auto file = Resources::resolve(path, {".obj"}))
        mesh = ObjLoader::load(*file);
    else
        Log::error("mesh: no model at resource path \"" + path + "\"");
    // Failures are stored too, as null: a bad path is logged once and not tried again.
    cache[path] = mesh;
    return mesh;
}

void MeshRenderer::awake()
{
    // A mesh set through setMesh() before this point wins over the path; the material below
    // follows the same rule.
    if (!mesh_ && !meshPath.empty())
        mesh_ = loadMesh(meshPath.path);
    if (!material_ && !materialPath.empty()) {
        // Unlike meshes, materials are not cached here: each renderer makes its own load call.
        material_ = Material::load(materialPath.path);
        if (!material_)
            Log::warning("mesh: " + gameObject().path() + " has no material \"" + materialPath.path + "\"");
    }
}

} // namespace engine
