/*
 * Scrolls content by shifting its world position, with drags, inertia and setNormalizedPosition
 * all passing through moveContent. That one path applies the axis switches, clamps the shift so
 * the content keeps covering the view, and notifies listeners. Drags also record a velocity, which
 * update decays and feeds back into moveContent after the release.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ExceptionBarrier.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The shifts [lowest, highest] that keep content at least as far out as the
// view on one axis (content larger than the view).
glm::vec2 shiftRange(float viewMin, float viewSize, float contentMin, float contentSize)
{
    // The lowest shift brings the far edges together and the highest the near edges. For a view
    // from 0 to 100 and content from -50 to 150, the range is -50 to 50.
    return {viewMin + viewSize - (contentMin + contentSize), viewMin - contentMin};
}

} // namespace

void ScrollRect::describe(ComponentType::Builder<ScrollRect>& type)
{
    type.field("content", &ScrollRect::content)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate);
}

glm::vec2 ScrollRect::normalizedPosition() const
{
    const RectTransform* view = gameObject().getComponent<RectTransform>();
    if (!view || !content)
        return {0.0f, 0.0f};
    const Rect v = view->worldRect();
    const Rect c = content->worldRect();
    glm::vec2 result{0.0f, 0.0f};
    // The fraction is the content hidden before the view's near edge over all the hidden content:
    // content starting 50 before the view and 100 larger reads 0.5. Content that fits is skipped,
    // which also avoids dividing by zero.
    if (c.width > v.width)
        result.x = std::clamp((v.x - c.x) / (c.width - v.width), 0.0f, 1.0f);
    if (c.height > v.height)
        result.y = std::clamp((v.y - c.y) / (c.height - v.height), 0.0f, 1.0f);
    return result;
}

void ScrollRect::setNormalizedPosition(glm::vec2 position)
{
    const RectTransform* view = gameObject().getComponent<RectTransform>();
    if (!view || !content)
        return;
    const Rect v = view->worldRect();
    const Rect c = content->worldRect();
    position = glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
    glm::vec2 delta{0.0f, 0.0f};
    // Inverts normalizedPosition: it finds where the content's near edge should be and subtracts
    // where it is now.
    if (c.width > v.width)
        delta.x = (v.x - position.x * (c.width - v.width)) - c.x;
    if (c.height > v.height)
        delta.y = (v.y - position.y * (c.height - v.height)) - c.y;
    moveContent(delta);
}

void ScrollRect::moveContent(glm::vec2 delta)
{
    const RectTransform* view = gameObject().getComponent<RectTransform>();
    if (!view || !content)
        return;
    const Rect v = view->worldRect();
    const Rect c = content->worldRect();
    if (!horizontal)
        delta.x = 0.0f;
    if (!vertical)
        delta.y = 0.0f;
    const glm::vec2 rangeX = shiftRange(v.x, v.width, c.x, c.width);
    const glm::vec2 rangeY = shiftRange(v.y, v.height, c.y, c.height);
    // Content that fits stays put on that axis; if it were smaller than the view, shiftRange would
    // return its limits reversed, which std::clamp does not allow.
    delta.x = c.width > v.width ? std::clamp(delta.x, rangeX.x, rangeX.y) : 0.0f;
    delta.y = c.height > v.height ? std::clamp(delta.y, rangeY.x, rangeY.y) : 0.0f;
    // A shift that is disabled or clamped away to nothing raises no event.
    if (delta == glm::vec2(0.0f))
        return;
    Transform& moved = content->transform();
    moved.setPosition(moved.position() + glm::vec3(delta, 0.0f));
    // Invoked after the move, so listeners receive the new position.
    onValueChanged.invoke(ExceptionBarrier::describe(this), normalizedPosition());
}

void ScrollRect::onBeginDrag(const PointerEventData& event)
{
    dragging_ = true;
    velocity_ = {0.0f, 0.0f};
}

void ScrollRect::onDrag(const PointerEventData& event)
{
    moveContent(event.delta);
    const float dt = Time::deltaTime();
    // World units per second, taken from the pointer's delta and not from the clamped movement. A
    // zero-length frame keeps the last value.
    if (dt > 0.0f)
        velocity_ = event.delta / dt;
}

void ScrollRect::onEndDrag(const PointerEventData& event)
{
    dragging_ = false;
    if (!inertia)
        velocity_ = {0.0f, 0.0f};
}

void ScrollRect::update()
{
    const float dt = Time::deltaTime();
    if (dragging_ || !inertia || dt <= 0.0f || velocity_ == glm::vec2(0.0f))
        return;
    velocity_ *= std::pow(decelerationRate, dt);
    // Both axes must fall below one unit per second before the glide ends, so a slow axis
    // continues while the other is still fast.
    if (std::abs(velocity_.x) < 1.0f && std::abs(velocity_.y) < 1.0f) {
        velocity_ = {0.0f, 0.0f};
        return;
    }
    moveContent(velocity_ * dt);
}

} // namespace engine
