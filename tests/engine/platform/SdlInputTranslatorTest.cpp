/*
 * Hands made-up SDL events to the translator and checks the input event that comes out, or that
 * none does. The translator remembers the two sizes and whether the left button is down, so the
 * same mouse motion is a drag between press and release and a hover outside them. The order of the
 * calls within a test therefore matters.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <SDL2/SDL.h>

#include "engine/platform/SdlInputTranslator.h"

using namespace engine::platform;
using Type = InputEvent::Type;

namespace {

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y)
{
    // SDL_Event is a union; zeroing it keeps unset fields from holding chance values.
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motion(int x, int y, int dx, int dy)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

} // namespace

TEST(SdlInputTranslator, LeftMouseIsTouchZeroInDrawablePixelsYUp)
{
    SdlInputTranslator input;
    input.setSizes({540, 960}, {1080, 1920});   // a high-DPI drawable
    auto down = input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 60));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, Type::TouchBegan);
    EXPECT_EQ(down->pointerId, 0);
    // The drawable has two pixels per window unit and y is turned over: 10 * 2 = 20 and (960 - 60)
    // * 2 = 1800.
    EXPECT_EQ(down->position, glm::vec2(20, 1800));

    auto drag = input.translate(motion(20, 50, 10, -10));
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->type, Type::TouchMoved);
    EXPECT_EQ(drag->pointerId, 0);
    EXPECT_EQ(drag->delta, glm::vec2(20, 20));   // moving up the screen is +y

    auto up = input.translate(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 50));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, Type::TouchEnded);
    EXPECT_FALSE(input.touching());

    auto hover = input.translate(motion(30, 50, 10, 0));
    ASSERT_TRUE(hover);
    // No button is held, so the motion belongs to pointer -1 and not to touch 0.
    EXPECT_EQ(hover->pointerId, -1);
}

TEST(SdlInputTranslator, IgnoresOtherButtonsStrayReleasesAndTouchSynthesisedMice)
{
    SdlInputTranslator input;
    EXPECT_FALSE(input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1)));
    EXPECT_FALSE(input.translate(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1)));
    SDL_Event fromTouch = mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1);
    // SDL makes mouse events out of touches and marks them with this id. Taking them as well would
    // count one touch twice.
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(input.translate(fromTouch));
    // An ignored press must not leave the translator believing that a touch is going on.
    EXPECT_FALSE(input.touching());
}

TEST(SdlInputTranslator, WheelKeysTextAndClose)
{
    SdlInputTranslator input;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    auto scroll = input.translate(wheel);
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->type, Type::Scroll);
    // The flipped direction means that SDL reports the wheel with its sign reversed, so 1 becomes
    // -1.
    EXPECT_EQ(scroll->delta, glm::vec2(0, -1));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    auto down = input.translate(key);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, Type::KeyDown);
    EXPECT_EQ(down->key, "Backspace");

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The two UTF-8 bytes of one Cyrillic letter, which must come through unbroken.
    std::strcpy(text.text.text, "\xD0\xAF");
    auto typed = input.translate(text);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->type, Type::Text);
    EXPECT_EQ(typed->text, "Я");

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    ASSERT_TRUE(input.translate(close));
    EXPECT_EQ(input.translate(close)->type, Type::Quit);
}
