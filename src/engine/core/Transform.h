#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// The placement of a game object: position, rotation and scale relative to
// its parent, and the world placement derived from the chain of parents.
// Every game object has exactly one, owned by the object itself.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& position) { localPosition_ = position; }
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& rotation) { localRotation_ = rotation; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& scale) { localScale_ = scale; }

    // Euler angles in degrees (rotation about z, then x, then y, applied to
    // the object in that order).
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    // Parent-to-local and local-to-world matrices (translation * rotation * scale).
    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;

    // World placement. Setting it changes the local values so that the object
    // lands there under its current parent.
    glm::vec3 position() const;
    void setPosition(const glm::vec3& worldPosition);
    glm::quat rotation() const;
    void setRotation(const glm::quat& worldRotation);
    // The world scale, ignoring skew from rotated, unevenly scaled parents.
    glm::vec3 lossyScale() const;

    // A point from this object's local space into world space and back.
    glm::vec3 transformPoint(const glm::vec3& localPoint) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& worldPoint) const;

    // Copies the local values of another transform.
    void copyLocalFrom(const Transform& other);

private:
    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

} // namespace engine
