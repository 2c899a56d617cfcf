#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace engine {

// A line of text placed in the 3D scene: drawn by the cameras as glyph
// quads in the object's local x-y plane, `characterSize` world units per
// em (before the object's scale), tinted by `color`, with `textAnchor` the
// point of the text's box that sits at the object's origin.
class TextMesh : public Component {
public:
    enum class Anchor {
        UpperLeft = 0, UpperCenter, UpperRight,
        MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight,
    };

    std::string text;
    float characterSize = 1.0f;
    // The glyph resolution the text is drawn at, in pixels per em.
    int fontSize = 32;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Anchor textAnchor = Anchor::MiddleCenter;  // "anchor" in scene data

    static void describe(ComponentType::Builder<TextMesh>& type);

    // Where the anchor sits in the text's box: (0, 0) bottom-left, (1, 1) top-right.
    static float anchorX(Anchor anchor);
    static float anchorY(Anchor anchor);
};

} // namespace engine
