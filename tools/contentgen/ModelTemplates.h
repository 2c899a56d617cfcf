#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "MeshWriter.h"

// The placeholder weapon models of the inspection scene: for each model name
// a mesh lying along z and a template prefab "3dModels/<name>" (a root of
// scale 1/m over one mesh child of scale m, m the name's StatTrack module
// scale), so that the module comes out one size on every model. A gun's
// template also carries a charm on a hinge and the stop it swings against.
class ModelTemplates {
public:
    struct Model {
        std::string name;
        std::string shape;           // "gun", "knife", "gloves" or "grenade"
        float placementScale = 1.0f; // the placement table's scale of the name
        float moduleScale = 1.0f;    // the StatTrack module table's scale
    };

    // Resource paths.
    static constexpr const char* materialPath = "3dModels/TemplateGrey";
    static constexpr const char* charmMeshPath = "3dModels/charm";
    static std::string meshPath(const std::string& name) { return "3dModels/" + name; }

    // The mesh: the shape 20 / placementScale units long along z, the rear at -z.
    static MeshWriter mesh(const Model& model);
    // The charm's bead, a small cube around the origin.
    static MeshWriter charmMesh();
    // The template prefab file's JSON.
    static nlohmann::json templatePrefab(const Model& model);
    // The plain grey material of the templates.
    static nlohmann::json material();
};
