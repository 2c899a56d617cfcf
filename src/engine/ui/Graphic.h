#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/render/Rect.h"

namespace engine {

class Material;
class RectTransform;

// The base of everything an interface draws: a colour, an optional
// material and whether taps hit it. Its area is its RectTransform.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    // The material to draw with; none means the toolkit's default.
    std::shared_ptr<Material> material;

    template <class T>
    static void describeGraphic(ComponentType::Builder<T>& type)
    {
        type.field("color", static_cast<Color T::*>(&Graphic::color))
            .field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget));
    }

    RectTransform* rectTransform() const;
    // The area in world space; empty without a RectTransform.
    Rect worldRect() const;
    // The drawn colour: color with its alpha times the canvas groups' alpha.
    Color drawnColor() const;
};

} // namespace engine
