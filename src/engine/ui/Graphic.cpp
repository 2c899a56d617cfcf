/*
 * Takes a graphic's area from its RectTransform and its drawn alpha from the canvas groups,
 * computing both on each call, so changes to either show up without any notification.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const
{
    return gameObject().getComponent<RectTransform>();
}

Rect Graphic::worldRect() const
{
    const RectTransform* area = rectTransform();
    return area ? area->worldRect() : Rect{};
}

Color Graphic::drawnColor() const
{
    Color drawn = color;
    drawn.a *= CanvasGroup::alphaAt(gameObject());
    return drawn;
}

} // namespace engine
