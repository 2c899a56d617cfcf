#pragma once

#include <map>
#include <memory>

namespace engine {

class GameObject;
class Object;

// Copies a subtree of game objects with their components and serialised
// fields. References from the copy's fields to objects or components of the
// copied subtree are re-pointed at their counterparts in the copy; other
// references are kept. Only the fields of each type's field table are
// copied; other members start from the type's defaults.
class ObjectCopier {
public:
    // The copy, not attached to any scene and without lifecycle calls; it
    // keeps the original's names (the caller adds "(Clone)").
    static std::unique_ptr<GameObject> copy(const GameObject& original);

private:
    static std::unique_ptr<GameObject> copyTree(const GameObject& original, std::map<const Object*, Object*>& counterparts);
};

} // namespace engine
