#pragma once

#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/render/Rect.h"

namespace engine {

// The rectangle of an interface element, placed inside its parent's
// rectangle by anchors (fractions of the parent), a pivot (fraction of its
// own rectangle) and a size delta (its size minus the anchors' span).
//
// The element's position is the Transform's local position (its pivot in
// the parent's space), so moving the Transform, for instance by a tween,
// moves the element; anchoredPosition is that position measured from the
// anchors' reference point. Rotation is ignored by world rectangles.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    static void describe(ComponentType::Builder<RectTransform>& type);

    // The rectangle in the element's own space (the pivot at the origin).
    Rect rect() const;
    // The same for a parent rectangle of size `parentSize` (none at a root).
    Rect rectInParentOfSize(const glm::vec2* parentSize) const;
    // The bounds of `local` carried into world space by `toWorld`.
    static Rect boundsInWorld(const Rect& local, const glm::mat4& toWorld);
    glm::vec2 size() const { return rect().size(); }

    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 position);

    // Sets the size along one axis and keeps the anchors.
    void setSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in world space (screen pixels under an overlay canvas):
    // the bounds of the four transformed corners.
    Rect worldRect() const;

    // The parent's RectTransform, or nullptr at a root.
    RectTransform* parentRect() const;

    // The element's RectTransform, added when it has none. Throws
    // std::runtime_error when the type is not registered.
    static RectTransform& of(GameObject& object);
    // The child `name` of `parent` with a RectTransform, made when missing.
    // Throws like of() when it cannot be made.
    static RectTransform& childArea(GameObject& parent, const std::string& name);

private:
    glm::vec2 anchorReference() const;
};

} // namespace engine
