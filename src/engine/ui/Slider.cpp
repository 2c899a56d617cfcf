/*
 * Keeps a number within its limits and mirrors it in the fill element's right anchor. Pointer
 * presses and drags become a fraction of the element's width, then a value, and pass through
 * setValue, which constrains, stores, updates the fill and notifies in that order.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ExceptionBarrier.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::describe(ComponentType::Builder<Slider>& type)
{
    type.field("interactable", static_cast<bool Slider::*>(&Selectable::interactable))
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value_)
        .field("fillRect", &Slider::fillRect);
}

void Slider::awake()
{
    // The value can be filled in directly as a described field, so it is constrained here, without
    // notifying.
    value_ = constrain(value_);
    updateFill();
}

void Slider::updateFill()
{
    // The fill grows from its own left anchor: with that at 0.2 and the value halfway, the right
    // anchor becomes 0.6.
    if (RectTransform* fill = fillRect.get())
        fill->anchorMax.x = fill->anchorMin.x + (1.0f - fill->anchorMin.x) * normalizedValue();
}

float Slider::constrain(float value) const
{
    // Sorting the limits allows a reversed range, since std::clamp needs low not above high.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    // NaN would pass through the clamp unchanged.
    if (std::isnan(value))
        value = low;
    value = std::clamp(value, low, high);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::setValue(float value)
{
    const float constrained = constrain(value);
    if (constrained == value_)
        return;
    value_ = constrained;
    updateFill();
    onValueChanged.invoke(ExceptionBarrier::describe(this), value_);
}

void Slider::setValueWithoutNotify(float value)
{
    value_ = constrain(value);
    updateFill();
}

float Slider::normalizedValue() const
{
    if (maxValue == minValue)
        return 0.0f;
    // Works for reversed limits too: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
    return (value_ - minValue) / (maxValue - minValue);
}

void Slider::setNormalizedValue(float fraction)
{
    setValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::followPointer(const PointerEventData& event)
{
    if (!isInteractable())
        return;
    const RectTransform* area = gameObject().getComponent<RectTransform>();
    if (!area)
        return;
    const Rect world = area->worldRect();
    if (world.width <= 0.0f)
        return;
    // Pointers beyond either edge give fractions outside 0 to 1, which setNormalizedValue clamps
    // to the ends.
    setNormalizedValue((event.position.x - world.x) / world.width);
}

void Slider::onPointerDown(const PointerEventData& event)
{
    followPointer(event);
}

void Slider::onDrag(const PointerEventData& event)
{
    followPointer(event);
}

} // namespace engine
