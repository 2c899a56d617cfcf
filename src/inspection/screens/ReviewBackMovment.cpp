/*
 * Turns finger movement into a limited tilt of its own transform, and eases the tilt away in later
 * frames through the isRotating flag.
 */
#include "inspection/screens/ReviewBackMovment.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Maths.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

void ReviewBackMovment::describe(engine::ComponentType::Builder<ReviewBackMovment>& type)
{
    type.field("speedModifier", &ReviewBackMovment::speedModifier);
}

void ReviewBackMovment::update()
{
    if (engine::Input::touchCount() > 0) {
        touch = engine::Input::getTouch(0);
        if (touch.phase != engine::Touch::Phase::Moved)
            return;
        isRotating = true;
        // Vertical movement tilts about x and horizontal movement about y. With a speedModifier of
        // 0.01, a move of 100 adds one degree, and 29.5 plus 1 stops at 30.
        xRotation = std::clamp(xRotation + touch.deltaPosition.y * speedModifier, -30.0f, 30.0f);
        yRotation = std::clamp(yRotation - touch.deltaPosition.x * speedModifier, -30.0f, 30.0f);
        transform().setRotation(engine::Maths::fromEuler({xRotation, yRotation, 0.0f}));
        return;
    }
    if (!isRotating)
        return;
    // The step is a share of the remaining turn: about 0.033 at 60 frames a second, and capped at
    // 1 so that a frame of half a second or more lands on level without overshooting.
    const glm::quat level(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::quat turned = engine::Maths::slerp(transform().rotation(), level,
                                                  std::min(1.0f, 2.0f * engine::Time::deltaTime()));
    transform().setRotation(turned);
    if (engine::Maths::angle(turned, level) < 1.0f) {
        // Below one degree the return ends, and the angles restart from zero for the next drag.
        isRotating = false;
        xRotation = yRotation = 0.0f;
    }
}
