/*
 * Queues pointer input and turns it into handler calls. processQueued takes the events in arrival
 * order; handle raycasts each position through collectHits, updates the hover, then drives the
 * press, drag and release state kept per pointer id. A press fixes the down, click and drag
 * targets, and later moves and releases go to those, wherever the pointer is by then. The queue
 * and the pointer map are shared statics without locking.
 */
#include "engine/ui/EventSystem.h"

#include <unordered_map>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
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

enum ComponentKind : unsigned char { kOther, kRect, kGraphic, kGroup, kMask };

// What a component is for the raycast, found once per component type:
// dynamic casts on every component of every frame would dominate a raycast.
ComponentKind kindOf(const Component& component)
{
    // Keyed by the address of the type descriptor, so this relies on all components of a type
    // returning the same one.
    static std::unordered_map<const ComponentType*, ComponentKind> kinds;
    const ComponentType* type = &component.type();
    if (auto found = kinds.find(type); found != kinds.end())
        return found->second;
    ComponentKind kind = kOther;
    if (dynamic_cast<const RectTransform*>(&component))
        kind = kRect;
    else if (dynamic_cast<const Graphic*>(&component))
        kind = kGraphic;
    else if (dynamic_cast<const CanvasGroup*>(&component))
        kind = kGroup;
    else if (dynamic_cast<const Mask*>(&component))
        kind = kMask;
    kinds.emplace(type, kind);
    return kind;
}

// What a node of the raycast walk hands down to its children.
struct WalkState {
    glm::mat4 toWorld{1.0f};
    bool parentHasRect = false;
    glm::vec2 parentSize{0.0f};
    // The intersection of the masks above, when there is one.
    bool clipped = false;
    Rect clip;
    bool blocks = true;
};

// Collects, in tree order, the graphics under `node` that take a tap at
// `point`. One pass: world matrices, sizes, masks and canvas groups are
// carried down instead of being looked up again for every graphic.
void collectHits(const GameObject& node, const WalkState& above, glm::vec2 point, std::vector<Graphic*>& hits)
{
    // Returning here drops the whole subtree, so nothing below an inactive or dying object can be
    // hit.
    if (!node.activeSelf() || node.pendingDestroy())
        return;
    WalkState here = above;
    here.toWorld = above.toWorld * node.transform().localMatrix();
    const RectTransform* area = nullptr;
    bool masks = false;
    Graphic* graphics[4];
    int graphicCount = 0;
    // All components are sorted by kind before any hit test, because a CanvasGroup or Mask may
    // come after the graphic it affects on the same node.
    for (std::size_t i = 0; i < node.componentCount(); ++i) {
        Component* component = node.component(i);
        switch (kindOf(*component)) {
        case kRect:
            area = static_cast<const RectTransform*>(component);
            break;
        case kGraphic:
            // At most four graphics of one node take part; further ones are left out of the hit
            // test.
            if (graphicCount < 4)
                graphics[graphicCount++] = static_cast<Graphic*>(component);
            break;
        case kGroup:
            if (component->enabled() && !static_cast<const CanvasGroup*>(component)->blocksRaycasts)
                here.blocks = false;
            break;
        case kMask:
            masks = component->enabled();
            break;
        case kOther:
            break;
        }
    }
    // A node without a RectTransform hands no size down, even when one further up has a size; its
    // children are then laid out with a null parent size.
    here.parentHasRect = area != nullptr;
    if (area) {
        const Rect local = area->rectInParentOfSize(above.parentHasRect ? &above.parentSize : nullptr);
        here.parentSize = local.size();
        const Rect world = RectTransform::boundsInWorld(local, here.toWorld);
        const bool inside = world.contains(point) && (!above.clipped || above.clip.contains(point));
        // here.blocks already includes this node's own groups, whereas the clip is still the one
        // from above. The node's own mask needs no extra test, since it covers the same rectangle.
        for (int i = 0; i < graphicCount && inside && here.blocks; ++i) {
            if (graphics[i]->raycastTarget && graphics[i]->enabled() && !graphics[i]->pendingDestroy())
                hits.push_back(graphics[i]);
        }
        if (masks) {
            // Everything below is clipped to this rectangle, so a point outside it cannot hit any
            // child and the walk stops early.
            if (!world.contains(point))
                return;
            // Nested masks narrow the clip: x ranges 0 to 100 and 50 to 150 leave 50 to 100.
            here.clip = above.clipped ? Rect::fromMinMax(glm::max(above.clip.min(), world.min()),
                                                         glm::min(above.clip.max(), world.max()))
                                      : world;
            here.clipped = true;
        }
    }
    // Children are visited after their parent's graphics and in sibling order, so the list runs
    // from back to front; raycastAll reverses it for each canvas.
    for (std::size_t i = 0; i < node.childCount(); ++i)
        collectHits(*node.child(i), here, point, hits);
}

// The nearest object from `from` upward with an active component implementing H.
template <class H>
GameObject* handlerObject(GameObject* from)
{
    for (GameObject* at = from; at; at = at->parent()) {
        for (std::size_t i = 0; i < at->componentCount(); ++i) {
            Component* component = at->component(i);
            // A disabled handler does not stop the search, which goes on to the parents.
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
    // The components are collected before any call, since a handler may change the list being
    // walked.
    std::vector<Component*> targets;
    for (std::size_t i = 0; i < object->componentCount(); ++i)
        targets.push_back(object->component(i));
    for (Component* component : targets) {
        H* handler = dynamic_cast<H*>(component);
        // Tested right before each call, so a handler that an earlier one has disabled is skipped.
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
    // The queue and pointer state are static and outlive an engine, so leftovers are dropped
    // before the hook can process them.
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

std::optional<glm::vec2> EventSystem::tapPoint(const GameObject& object)
{
    // World rectangles depend on the canvas transforms, so the canvases are refreshed before the
    // area is read.
    for (Canvas* canvas : Canvas::rootCanvasesTopFirst())
        canvas->refresh();
    const RectTransform* area = object.getComponent<RectTransform>();
    if (!area)
        return std::nullopt;
    return area->worldRect().center();
}

bool EventSystem::click(GameObject& object)
{
    const std::optional<glm::vec2> centre = tapPoint(object);
    if (!centre) {
        Log::error("EventSystem: cannot click " + object.path() + ", it has no RectTransform");
        return false;
    }
    // The tap is only queued and its handlers run when the queue is next processed, so true means
    // that it was posted, not that anything was clicked.
    pointerDown(0, *centre);
    pointerUp(0, *centre);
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
        const GameObject& root = canvas->gameObject();
        WalkState top;
        // The walk multiplies in the canvas's own local matrix, so it must start from the parent's
        // world matrix; starting from the canvas's would apply that matrix twice.
        if (const GameObject* parent = root.parent())
            top.toWorld = parent->transform().localToWorldMatrix();
        std::vector<Graphic*> inCanvas;
        collectHits(root, top, position, inCanvas);
        // Drawn last is on top.
        hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend());
    }
    return hits;
}

GameObject* EventSystem::clickTargetAt(glm::vec2 position)
{
    return handlerObject<PointerClickHandler>(topHit(position));
}

void EventSystem::processQueued()
{
    while (!queue().empty()) {
        // The event is copied and removed before it is handled; events that a handler queues are
        // processed by this same loop.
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
    // Must come before position is overwritten: moving from (10, 10) to (13, 14) gives (3, 4).
    data.delta = event.position - data.position;
    data.position = event.position;
    GameObject* hit = topHit(event.position);

    // The comparison is between hit objects, not handlers, so moving between two children of one
    // handler sends it an exit and then an enter.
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
        // A press starts a new gesture, so the jump from the pointer's last known position does
        // not count as movement.
        data.delta = {0.0f, 0.0f};
        // The three targets are looked up separately, so a press on a button inside a draggable
        // area can click the one and drag the other.
        pointer.downTarget = ObjectHandle(handlerObject<PointerDownHandler>(hit));
        pointer.clickTarget = ObjectHandle(handlerObject<PointerClickHandler>(hit));
        pointer.dragTarget = ObjectHandle(handlerObject<DragHandler>(hit));
        send<PointerDownHandler>(pointer.downTarget.get(), "onPointerDown",
                                 [&](PointerDownHandler& h) { h.onPointerDown(data); });
        break;
    case Kind::Move:
        if (!pointer.pressed || !pointer.dragTarget)
            break;
        // The distance is measured from the press point and must exceed the threshold, so exactly
        // 10 pixels is still a tap. Once set, the flag holds until release, even if the pointer
        // returns to where it began. The move that starts the drag sends both onBeginDrag and
        // onDrag.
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
        // A drag suppresses the click. Otherwise the release must resolve to the same handler
        // object as the press: sliding from a button's label to its icon still clicks, sliding off
        // the button does not.
        if (data.dragging) {
            send<DragHandler>(pointer.dragTarget.get(), "onEndDrag", [&](DragHandler& h) { h.onEndDrag(data); });
        } else if (pointer.clickTarget && handlerObject<PointerClickHandler>(hit) == pointer.clickTarget.get()) {
            send<PointerClickHandler>(pointer.clickTarget.get(), "onPointerClick",
                                      [&](PointerClickHandler& h) { h.onPointerClick(data); });
        }
        // Cleared only after the calls above, so that handlers still see data.dragging as it was
        // during the gesture.
        pointer.pressed = false;
        data.dragging = false;
        pointer.downTarget.reset();
        pointer.clickTarget.reset();
        pointer.dragTarget.reset();
        break;
    }
}

} // namespace engine
