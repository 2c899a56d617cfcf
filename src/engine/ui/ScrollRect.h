#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A view that scrolls its `content` inside its own rectangle by dragging,
// with inertia that slows by decelerationRate per second after a release.
// The content never leaves the view's bounds (clamped movement).
// normalizedPosition is (0, 0) at the content's bottom-left and (1, 1) at
// its top-right; an axis whose content fits in the view reads 0.
class ScrollRect : public Component, public DragHandler {
public:
    Handle<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;
    UiEvent<glm::vec2> onValueChanged;

    static void describe(ComponentType::Builder<ScrollRect>& type);

    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(glm::vec2 position);
    glm::vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = {0.0f, 0.0f}; }

    void onBeginDrag(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    void onEndDrag(const PointerEventData& event) override;

protected:
    void update() override;

private:
    // Moves the content by `delta` world units on the enabled axes, clamped.
    void moveContent(glm::vec2 delta);
    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
};

} // namespace engine
