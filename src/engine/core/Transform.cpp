/*
 * Stores only local values and works out world placement on each call by climbing the parents.
 * Nothing is cached, so a change to a parent shows at once, at a cost that grows with depth.
 */
#include "engine/core/Transform.h"

#include "engine/core/Maths.h"

#include "engine/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::vec3 Transform::localEulerAngles() const
{
    return Maths::toEuler(localRotation_);
}

void Transform::setLocalEulerAngles(const glm::vec3& degrees)
{
    localRotation_ = Maths::fromEuler(degrees);
}

// A point is scaled first, then rotated, then moved: with scale 2 and position (1, 0, 0), the
// point (1, 0, 0) lands on (3, 0, 0).
glm::mat4 Transform::localMatrix() const
{
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), localPosition_);
    matrix *= glm::mat4_cast(localRotation_);
    return glm::scale(matrix, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const
{
    const GameObject* parent = owner_.parent();
    if (!parent)
        return localMatrix();
    return parent->transform().localToWorldMatrix() * localMatrix();
}

// The local position lies in the parent's space, so the object's own rotation and scale play no
// part.
glm::vec3 Transform::position() const
{
    const GameObject* parent = owner_.parent();
    if (!parent)
        return localPosition_;
    return parent->transform().transformPoint(localPosition_);
}

// Needs an invertible parent matrix, so no scale of 0 among the parents.
void Transform::setPosition(const glm::vec3& worldPosition)
{
    const GameObject* parent = owner_.parent();
    localPosition_ = parent ? parent->transform().inverseTransformPoint(worldPosition) : worldPosition;
}

glm::quat Transform::rotation() const
{
    const GameObject* parent = owner_.parent();
    if (!parent)
        return localRotation_;
    return parent->transform().rotation() * localRotation_;
}

void Transform::setRotation(const glm::quat& worldRotation)
{
    const GameObject* parent = owner_.parent();
    // Solves parent * local = world for local; the inverse must stand on the left.
    localRotation_ = parent ? glm::inverse(parent->transform().rotation()) * worldRotation : worldRotation;
}

glm::vec3 Transform::lossyScale() const
{
    const GameObject* parent = owner_.parent();
    if (!parent)
        return localScale_;
    return parent->transform().lossyScale() * localScale_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& localPoint) const
{
    return glm::vec3(localToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& worldPoint) const
{
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(worldPoint, 1.0f));
}

// The parent is not taken over, so the world placement can differ.
void Transform::copyLocalFrom(const Transform& other)
{
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
}

} // namespace engine
