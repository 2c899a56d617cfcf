#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// The pointer interfaces a component implements to take pointer events.
// The event system sends each event to the nearest object, from the hit
// graphic upward, that has a component implementing the interface; every
// such component of that object gets it, behind the exception barrier.

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& event) = 0;
};

// Sent on release when the pointer is released over the object that took
// the press.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& event) = 0;
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(const PointerEventData& event) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(const PointerEventData& event) = 0;
};

// Drags start once a pressed pointer moves further than the drag threshold;
// a click is not sent after a drag.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onBeginDrag(const PointerEventData& event) {}
    virtual void onDrag(const PointerEventData& event) = 0;
    virtual void onEndDrag(const PointerEventData& event) {}
};

} // namespace engine
