#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

namespace engine {

// A screen-space interface root. It sizes its RectTransform to the screen
// (in reference units) and places its object so that world space under it
// is screen pixels, origin bottom-left.
//
// Scaler: with a referenceResolution of 0 one unit is one pixel; otherwise
// the scale follows the screen. MatchWidthOrHeight interpolates (in log
// space) between the width ratio (matchWidthOrHeight 0) and the height
// ratio (1); Expand takes the smaller ratio, so the whole reference
// rectangle stays in view at any window shape and the canvas grows along
// the other axis.
// Root canvases are raycast in descending sortingOrder, those with equal
// order in the order they were enabled, later first; only canvases with a
// GraphicRaycaster take pointer events.
class Canvas : public Component {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1 };

    int sortingOrder = 0;
    glm::vec2 referenceResolution{0.0f, 0.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;

    static void describe(ComponentType::Builder<Canvas>& type);

    // Screen pixels per reference unit.
    float scaleFactor() const;
    // Places the canvas for the current screen size (done before every
    // raycast and layout pass).
    void refresh();
    bool isRootCanvas() const;

    // A new root object `name` with a RectTransform, a Canvas and a
    // GraphicRaycaster, at the root of the active scene. nullptr (logged)
    // when the types are not registered.
    static GameObject* createRoot(const std::string& name, int sortingOrder = 0);

    // Active root canvases, topmost first.
    static std::vector<Canvas*> rootCanvasesTopFirst();
    // The nearest canvas at or above `object`, or nullptr.
    static Canvas* of(const GameObject& object);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    long enableSerial_ = 0;
};

} // namespace engine
