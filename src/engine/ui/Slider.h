#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue (whole numbers when wholeNumbers),
// set by code or by pressing and dragging along the element's width.
// onValueChanged runs only when the stored value really changes. An
// optional fill element (`fillRect`) spans the value's fraction of the
// slider: its right anchor follows the value.
class Slider : public Selectable, public PointerDownHandler, public DragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;
    Handle<RectTransform> fillRect;

    static void describe(ComponentType::Builder<Slider>& type);

    float value() const { return value_; }
    // Clamps (and rounds) `value`, stores it and notifies when it changed.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // The value as a fraction of the range, 0 for an empty range.
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    void onPointerDown(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;

protected:
    void awake() override;

private:
    void updateFill();
    float constrain(float value) const;
    void followPointer(const PointerEventData& event);
    float value_ = 0.0f;
};

} // namespace engine
