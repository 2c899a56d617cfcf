#include "ModelTemplates.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace {

float lengthOf(const ModelTemplates::Model& model)
{
    return 20.0f / std::max(model.placementScale, 1e-3f);
}

nlohmann::json vector3(float x, float y, float z)
{
    return nlohmann::json::array({x, y, z});
}

// A charm hanging under the rear of the gun on a hinge about the gun's
// vertical, the bead off the axis so that a turn of the weapon swings it
// round and a soft spring swings it back to hanging straight; the tagged
// stop sits where the swing reaches a third of the way to its limit.
nlohmann::json charmObjects(float length)
{
    const float bead = 0.035f * length;
    const glm::vec3 centre(0.0f, -2.0f * bead, -2.0f * bead);
    const glm::vec3 charmAt(0.0f, -0.08f * length, -0.38f * length);
    const float reach = glm::radians(25.0f);
    const glm::vec3 stopAt = charmAt + glm::vec3(centre.z * std::sin(reach), centre.y, centre.z * std::cos(reach));
    nlohmann::json charm = {
        {"name", "Charm"},
        {"position", vector3(charmAt.x, charmAt.y, charmAt.z)},
        {"components",
         nlohmann::json::array(
             {{{"type", "Rigidbody"}, {"fields", {{"useGravity", true}, {"angularDrag", 0.6f}}}},
              {{"type", "HingeJoint"},
               {"fields",
                {{"axis", vector3(0, 1, 0)},
                 {"useLimits", true},
                 {"minAngle", -35.0f},
                 {"maxAngle", 35.0f},
                 {"useSpring", true},
                 {"spring", 20.0f},
                 {"damper", 1.0f}}}},
              {{"type", "SphereCollider"}, {"fields", {{"center", vector3(centre.x, centre.y, centre.z)}, {"radius", bead}}}},
              {{"type", "CharmBounce"}}})},
        {"children", nlohmann::json::array({{{"name", "Bead"},
                                             {"position", vector3(centre.x, centre.y, centre.z)},
                                             {"scale", vector3(bead, bead, bead)},
                                             {"components", nlohmann::json::array({{{"type", "MeshRenderer"},
                                                                                     {"fields",
                                                                                      {{"mesh", ModelTemplates::charmMeshPath},
                                                                                       {"material", ModelTemplates::materialPath},
                                                                                       {"color", "#D9B440"}}}}})}}})}};
    nlohmann::json stop = {
        {"name", "CharmStop"},
        {"tag", "Bounceable"},
        {"position", vector3(stopAt.x, stopAt.y, stopAt.z)},
        {"components", nlohmann::json::array({{{"type", "BoxCollider"}, {"fields", {{"size", vector3(bead, bead, bead)}}}}})}};
    return nlohmann::json::array({charm, stop});
}

} // namespace

MeshWriter ModelTemplates::mesh(const Model& model)
{
    if (model.shape != "gun")
        return MeshWriter::weapon(model.shape).laidAlongZ(lengthOf(model));
    // A gun whose receiver runs almost the whole length at the height of the
    // sticker rows, so the side faces carry most of the skin texture.
    MeshWriter gun;
    gun.addBox(-0.5f, -0.08f, -0.05f, 0.45f, 0.12f, 0.05f);   // stock and receiver
    gun.addBox(0.45f, 0.02f, -0.025f, 0.55f, 0.08f, 0.025f);  // muzzle
    gun.addBox(-0.2f, -0.3f, -0.04f, -0.08f, -0.08f, 0.04f);  // grip
    gun.addBox(0.0f, -0.25f, -0.03f, 0.1f, -0.08f, 0.03f);    // magazine
    return gun.laidAlongZ(lengthOf(model));
}

MeshWriter ModelTemplates::charmMesh()
{
    MeshWriter bead;
    bead.addBox(-1, -1, -1, 1, 1, 1);
    return bead;
}

nlohmann::json ModelTemplates::templatePrefab(const Model& model)
{
    const float m = model.moduleScale > 0.0f ? model.moduleScale : 1.0f;
    nlohmann::json meshChild = {
        {"name", model.name + "_mesh"},
        {"scale", vector3(m, m, m)},
        {"components", nlohmann::json::array({{{"type", "MeshRenderer"},
                                               {"fields", {{"mesh", meshPath(model.name)}, {"material", materialPath}}}}})}};
    if (model.shape == "gun")
        meshChild["children"] = charmObjects(lengthOf(model));
    return {{"objects", nlohmann::json::array({{{"name", model.name},
                                                {"scale", vector3(1 / m, 1 / m, 1 / m)},
                                                {"children", nlohmann::json::array({meshChild})}}})}};
}

nlohmann::json ModelTemplates::material()
{
    return {{"shader", "Standard"}, {"properties", {{"_Color", {0.62, 0.62, 0.64, 1}}}}};
}
