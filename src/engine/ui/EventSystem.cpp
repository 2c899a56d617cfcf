#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/ExceptionBarrier.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool insideMasks(const GameObject& object, glm::vec2 point)
{
    for (const GameObject* at = &object; at; at = at->parent()) {
        const Mask* mask = at->getComponent<Mask>();
        if (!mask || !mask->enabled())
            continue;
        const RectTransform* area = at->getComponent<RectTransform>();
        if (area && !area->worldRect().contains(point))
            return false;
    }
    return true;
}

bool isHit(const Graphic& graphic, glm::vec2 point)
{
    return graphic.raycastTarget && graphic.isActiveAndEnabled() && !graphic.pendingDestroy() &&
           graphic.worldRect().contains(point) && insideMasks(graphic.gameObject(), point) &&
           CanvasGroup::blocksRaycastsAt(graphic.gameObject());
}

// The nearest object from `from` upward with an active component implementing H.
template <class H>
GameObject* handlerObject(GameObject* from)
{
    for (GameObject* at = from; at; at = at->parent()) {
        for (std::size_t i = 0; i < at->componentCount(); ++i) {
            Component* component = at->component(i);
            if (component->isActiveAndEnabled() && dynamic_cast<H*>(component))
                return at;
        }
    }
    return nullptr;
}

template <class H, class F>
void send(GameObject* object, const char* what, F&& call)
{
    if (!object)
        return;
    std::vector<Component*> targets;
    for (std::size_t i = 0; i < object->componentCount(); ++i)
        targets.push_back(object->component(i));
    for (Component* component : targets) {
        H* handler = dynamic_cast<H*>(component);
        if (handler && component->isActiveAndEnabled())
            ExceptionBarrier::run(what, component, [&] { call(*handler); });
    }
}

GameObject* topHit(glm::vec2 position)
{
    const auto hits = EventSystem::raycastAll(position);
    return hits.empty() ? nullptr : &hits.front()->gameObject();
}

} // namespace

std::deque<EventSystem::Queued>& EventSystem::queue()
{
    static std::deque<Queued> events;
    return events;
}

std::map<int, EventSystem::Pointer>& EventSystem::pointers()
{
    static std::map<int, Pointer> state;
    return state;
}

void EventSystem::install(Engine& engine)
{
    reset();
    engine.addHook(Engine::Hook::Input, "interface events", [] { processQueued(); });
}

void EventSystem::pointerDown(int pointerId, glm::vec2 position)
{
    queue().push_back({Kind::Down, pointerId, position});
}

void EventSystem::pointerMove(int pointerId, glm::vec2 position)
{
    queue().push_back({Kind::Move, pointerId, position});
}

void EventSystem::pointerUp(int pointerId, glm::vec2 position)
{
    queue().push_back({Kind::Up, pointerId, position});
}

bool EventSystem::click(GameObject& object)
{
    for (Canvas* canvas : Canvas::rootCanvasesTopFirst())
        canvas->refresh();
    const RectTransform* area = object.getComponent<RectTransform>();
    if (!area) {
        Log::error("EventSystem: cannot click " + object.path() + ", it has no RectTransform");
        return false;
    }
    const glm::vec2 centre = area->worldRect().center();
    pointerDown(0, centre);
    pointerUp(0, centre);
    return true;
}

bool EventSystem::click(std::string_view objectPath)
{
    GameObject* object = GameObject::findActive(objectPath);
    if (!object) {
        Log::error("EventSystem: no active object \"" + std::string(objectPath) + "\" to click");
        return false;
    }
    return click(*object);
}

std::vector<Graphic*> EventSystem::raycastAll(glm::vec2 position)
{
    std::vector<Graphic*> hits;
    for (Canvas* canvas : Canvas::rootCanvasesTopFirst()) {
        if (!canvas->gameObject().getComponent<GraphicRaycaster>())
            continue;
        canvas->refresh();
        const auto graphics = canvas->gameObject().getComponentsInChildren<Graphic>();
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            if (isHit(**it, position))
                hits.push_back(*it);
        }
    }
    return hits;
}

void EventSystem::processQueued()
{
    while (!queue().empty()) {
        const Queued event = queue().front();
        queue().pop_front();
        handle(event);
    }
}

void EventSystem::reset()
{
    queue().clear();
    pointers().clear();
}

void EventSystem::handle(const Queued& event)
{
    Pointer& pointer = pointers()[event.pointerId];
    PointerEventData& data = pointer.data;
    data.pointerId = event.pointerId;
    data.delta = event.position - data.position;
    data.position = event.position;
    GameObject* hit = topHit(event.position);

    if (hit != pointer.hovered.get()) {
        send<PointerExitHandler>(handlerObject<PointerExitHandler>(pointer.hovered.get()), "onPointerExit",
                                 [&](PointerExitHandler& h) { h.onPointerExit(data); });
        pointer.hovered = ObjectHandle(hit);
        send<PointerEnterHandler>(handlerObject<PointerEnterHandler>(hit), "onPointerEnter",
                                  [&](PointerEnterHandler& h) { h.onPointerEnter(data); });
    }

    switch (event.kind) {
    case Kind::Down:
        pointer.pressed = true;
        data.pressPosition = event.position;
        data.pressedObject = ObjectHandle(hit);
        data.dragging = false;
        data.delta = {0.0f, 0.0f};
        pointer.downTarget = ObjectHandle(handlerObject<PointerDownHandler>(hit));
        pointer.clickTarget = ObjectHandle(handlerObject<PointerClickHandler>(hit));
        pointer.dragTarget = ObjectHandle(handlerObject<DragHandler>(hit));
        send<PointerDownHandler>(pointer.downTarget.get(), "onPointerDown",
                                 [&](PointerDownHandler& h) { h.onPointerDown(data); });
        break;
    case Kind::Move:
        if (!pointer.pressed || !pointer.dragTarget)
            break;
        if (!data.dragging && glm::distance(event.position, data.pressPosition) > kDragThreshold) {
            data.dragging = true;
            send<DragHandler>(pointer.dragTarget.get(), "onBeginDrag", [&](DragHandler& h) { h.onBeginDrag(data); });
        }
        if (data.dragging)
            send<DragHandler>(pointer.dragTarget.get(), "onDrag", [&](DragHandler& h) { h.onDrag(data); });
        break;
    case Kind::Up:
        if (!pointer.pressed)
            break;
        send<PointerUpHandler>(pointer.downTarget.get(), "onPointerUp", [&](PointerUpHandler& h) { h.onPointerUp(data); });
        if (data.dragging) {
            send<DragHandler>(pointer.dragTarget.get(), "onEndDrag", [&](DragHandler& h) { h.onEndDrag(data); });
        } else if (pointer.clickTarget && handlerObject<PointerClickHandler>(hit) == pointer.clickTarget.get()) {
            send<PointerClickHandler>(pointer.clickTarget.get(), "onPointerClick",
                                      [&](PointerClickHandler& h) { h.onPointerClick(data); });
        }
        pointer.pressed = false;
        data.dragging = false;
        pointer.downTarget.reset();
        pointer.clickTarget.reset();
        pointer.dragTarget.reset();
        break;
    }
}

} // namespace engine
