/*
 * Supplies the view and projection matrices for drawing through a camera and lists the active
 * cameras in drawing order. The view comes from the object's transform, the projection from the
 * camera's own fields and the caller's aspect.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

void Camera::describe(ComponentType::Builder<Camera>& type)
{
    type.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("depth", &Camera::depth)
        .field("clearSolid", &Camera::clearSolid)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("drawAfterCanvasesBelow", &Camera::drawAfterCanvasesBelow);
}

glm::mat4 Camera::viewMatrix() const
{
    glm::mat4 world = transform().localToWorldMatrix();
    // Scale must not shrink the view; keep only position and rotation.
    glm::vec3 position(world[3]);
    glm::quat rotation = transform().rotation();
    // The view is the inverse of the camera's placement: from (0, 0, 10) without rotation, the
    // world origin lands at (0, 0, -10), in front of the camera.
    return glm::inverse(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation));
}

glm::mat4 Camera::projectionMatrix(float aspect) const
{
    // Keeps near above zero and far beyond near, as equal planes would divide by zero.
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    if (orthographic) {
        // A size of 5 at aspect 0.5625 shows 10 units vertically and 5.625 horizontally.
        float half = orthographicSize;
        return glm::ortho(-half * aspect, half * aspect, -half, half, nearPlane, farPlane);
    }
    // At 0 or 180 degrees the perspective scale breaks down, hence the clamp.
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect, nearPlane, farPlane);
}

std::vector<Camera*> Camera::allCameras()
{
    std::vector<Camera*> cameras;
    Engine* engine = Engine::currentOrNull();
    if (engine == nullptr)
        return cameras;
    for (Component* component : engine->world().activeComponents())
        if (auto* camera = dynamic_cast<Camera*>(component))
            cameras.push_back(camera);
    // Stable, so cameras of equal depth keep the order of activeComponents.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

} // namespace engine
