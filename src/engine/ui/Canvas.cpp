/*
 * Scales root canvases to the screen and keeps the list from which they are ordered. Enabling a
 * canvas adds an entry with a fresh serial and lays the canvas out; disabling removes it.
 * rootCanvasesTopFirst filters and sorts that shared list, while refresh writes the size, position
 * and scale that world rectangles below the canvas depend on.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct Registered {
    Handle<Canvas> canvas;
    long serial;
};

// A function-local static is built on first use, so the list does not depend on the initialisation
// order of statics in other source files.
std::vector<Registered>& registry()
{
    static std::vector<Registered> canvases;
    return canvases;
}

long nextSerial()
{
    static long serial = 0;
    return ++serial;
}

} // namespace

void Canvas::describe(ComponentType::Builder<Canvas>& type)
{
    type.field("sortingOrder", &Canvas::sortingOrder)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("screenMatchMode", &Canvas::screenMatchMode)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

float Canvas::scaleFactor() const
{
    // Both reference sides must be positive, which also keeps the divisions below away from zero.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return 1.0f;
    const float logWidth = std::log2(Application::screenWidth() / referenceResolution.x);
    const float logHeight = std::log2(Application::screenHeight() / referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::exp2(std::min(logWidth, logHeight));
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Mixing the logarithms is a geometric blend: at twice the reference width and half its height
    // the logs are 1 and -1, so a match of 0.5 gives 0 and a scale of 1, where averaging the
    // ratios would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool Canvas::isRootCanvas() const
{
    const GameObject* parent = gameObject().parent();
    return !parent || !Canvas::of(*parent);
}

void Canvas::refresh()
{
    if (!isRootCanvas())
        return;
    const float scale = scaleFactor();
    const glm::vec2 screen(Application::screenWidth(), Application::screenHeight());
    RectTransform* area = gameObject().getComponent<RectTransform>();
    if (area) {
        area->anchorMin = area->anchorMax = area->pivot = {0.5f, 0.5f};
        // The size is divided by the scale that is applied to the transform below, so the two
        // multiply back to the full screen: 1920 pixels at scale 1.5 are 1280 units.
        area->sizeDelta = screen / scale;
    }
    transform().setLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
    transform().setLocalScale({scale, scale, 1.0f});
}

GameObject* Canvas::createRoot(const std::string& name, int sortingOrder)
{
    GameObject* object = GameObject::create(name);
    if (!object)
        return nullptr;
    object->addComponent<RectTransform>();
    Canvas* canvas = object->addComponent<Canvas>();
    object->addComponent<GraphicRaycaster>();
    if (!canvas) {
        Log::error("Canvas: the interface component types are not registered");
        return object;
    }
    canvas->sortingOrder = sortingOrder;
    canvas->refresh();
    return object;
}

std::vector<Canvas*> Canvas::rootCanvasesTopFirst()
{
    auto& all = registry();
    // Entries whose canvas is gone must leave first, as the filter and the sort below dereference
    // each remaining handle.
    std::erase_if(all, [](const Registered& entry) { return !entry.canvas; });
    std::vector<const Registered*> roots;
    for (const Registered& entry : all) {
        if (entry.canvas->isActiveAndEnabled() && entry.canvas->isRootCanvas())
            roots.push_back(&entry);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Registered* a, const Registered* b) {
        if (a->canvas->sortingOrder != b->canvas->sortingOrder)
            return a->canvas->sortingOrder > b->canvas->sortingOrder;
        return a->serial > b->serial;
    });
    std::vector<Canvas*> result;
    for (const Registered* entry : roots)
        result.push_back(entry->canvas.get());
    return result;
}

Canvas* Canvas::of(const GameObject& object)
{
    for (const GameObject* at = &object; at; at = at->parent()) {
        if (auto* canvas = at->getComponent<Canvas>())
            return canvas;
    }
    return nullptr;
}

void Canvas::onEnable()
{
    enableSerial_ = nextSerial();
    registry().push_back({Handle<Canvas>(this), enableSerial_});
    refresh();
}

void Canvas::onDisable()
{
    std::erase_if(registry(), [this](const Registered& entry) { return entry.canvas.get() == this; });
}

} // namespace engine
