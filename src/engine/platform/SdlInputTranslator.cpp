/*
 * Maps single SDL events to engine input events, with positions in drawable pixels measured from
 * the bottom left. The sizes given to setSizes() scale pointer positions and movements, and
 * touching_, changed only by left-button events, decides whether a motion is a drag or a hover.
 * setSizes() has to run before a resize event is translated, because the size reported is the
 * stored one.
 */
#include "engine/platform/SdlInputTranslator.h"

#include <algorithm>

#include <SDL2/SDL.h>

namespace engine::platform {

void SdlInputTranslator::setSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize)
{
    // Sizes are held at 1 or more, so a window reported as 0 x 0 causes no division by zero later.
    window_ = glm::max(windowSize, glm::ivec2(1));
    drawable_ = glm::max(drawableSize, glm::ivec2(1));
}

glm::vec2 SdlInputTranslator::toDrawable(float x, float y) const
{
    glm::vec2 scale = glm::vec2(drawable_) / glm::vec2(window_);
    // With a 540 x 960 window and a 1080 x 1920 drawable, the window point (100, 60) becomes (200,
    // 1800).
    return {x * scale.x, (static_cast<float>(window_.y) - y) * scale.y};
}

std::optional<InputEvent> SdlInputTranslator::translate(const SDL_Event& event)
{
    InputEvent out;
    switch (event.type) {
    case SDL_QUIT:
        out.type = InputEvent::Type::Quit;
        return out;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            out.type = InputEvent::Type::Quit;
            return out;
        }
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            out.type = InputEvent::Type::Resized;
            out.size = drawable_;
            return out;
        }
        return std::nullopt;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL can also report touches as mouse events, marked with SDL_TOUCH_MOUSEID; those are
        // left out.
        if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID)
            return std::nullopt;
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            // A second press without a release (focus lost) is still one touch.
            out.type = touching_ ? InputEvent::Type::TouchMoved : InputEvent::Type::TouchBegan;
            touching_ = true;
        } else {
            if (!touching_)
                return std::nullopt;
            out.type = InputEvent::Type::TouchEnded;
            touching_ = false;
        }
        out.pointerId = 0;
        out.position = toDrawable(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        return out;
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return std::nullopt;
        out.type = InputEvent::Type::TouchMoved;
        out.pointerId = touching_ ? 0 : -1;
        out.position = toDrawable(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        glm::vec2 scale = glm::vec2(drawable_) / glm::vec2(window_);
        // A movement has no origin to subtract, so y only changes sign: (3, 5) at scale 2 becomes
        // (6, -10).
        out.delta = {static_cast<float>(event.motion.xrel) * scale.x, -static_cast<float>(event.motion.yrel) * scale.y};
        return out;
    }
    case SDL_MOUSEWHEEL: {
        out.type = InputEvent::Type::Scroll;
        float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        out.delta = {direction * event.wheel.preciseX, direction * event.wheel.preciseY};
        // Events that fill in only the whole wheel steps have zero precise values, so the steps
        // are used instead.
        if (out.delta == glm::vec2(0.0f))
            out.delta = {direction * static_cast<float>(event.wheel.x), direction * static_cast<float>(event.wheel.y)};
        return out;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        out.type = event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        out.key = SDL_GetKeyName(event.key.keysym.sym);
        out.repeat = event.key.repeat != 0;
        if (out.key.empty())
            return std::nullopt;
        return out;
    case SDL_TEXTINPUT:
        out.type = InputEvent::Type::Text;
        // The length is bounded by the array, so a text without a terminator is not read past its
        // end.
        out.text = std::string(event.text.text, strnlen(event.text.text, sizeof(event.text.text)));
        return out;
    default:
        return std::nullopt;
    }
}

} // namespace engine::platform
