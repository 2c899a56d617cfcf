#pragma once

#include <memory>

#include "engine/core/AssetRef.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace engine {

class Material;
class MeshData;

// A mesh drawn at its object's placement with one material: the material's
// "_MainTex" texture tinted by its "_Color" and by `color`.
//
// In scene data `mesh` is a resource path of a Wavefront OBJ file and
// `material` a material resource; either that does not resolve is logged and
// leaves the renderer drawing nothing (no mesh) or plain white (no material).
// Loading happens at awake, so it works headless too.
class MeshRenderer : public Component {
public:
    AssetRef meshPath;
    AssetRef materialPath;
    Color color{1, 1, 1, 1};

    static void describe(ComponentType::Builder<MeshRenderer>& type);

    const std::shared_ptr<MeshData>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<MeshData> mesh) { mesh_ = std::move(mesh); }
    // The renderer's own material (shared until the caller copies it).
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // The OBJ mesh of resource `path`, loaded once and shared; null (logged)
    // when missing, unsafe or unreadable.
    static std::shared_ptr<MeshData> loadMesh(const std::string& path);

protected:
    void awake() override;

private:
    std::shared_ptr<MeshData> mesh_;
    std::shared_ptr<Material> material_;
};

} // namespace engine
