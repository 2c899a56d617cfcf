/*
 * Draws the state of a two-button sort bar by writing tints to the buttons' images and rotations
 * to their arrows. A press resets the opposite button and zeroes its state through the reference,
 * then draws the pressed button from its current state. That state is not advanced here, so the
 * caller changes it after press returns.
 */
#include "inventory/screens/SortButtons.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <glm/gtc/quaternion.hpp>

namespace {

// Both looks are black and differ in opacity alone: 75/255 is about 0.29, and zero leaves the
// image invisible.
constexpr engine::Color kPressedLook{0.0f, 0.0f, 0.0f, 75.0f / 255.0f};
constexpr engine::Color kPlainLook{0.0f, 0.0f, 0.0f, 0.0f};

// The unit is half a circle about z: 1.0 gives pi radians, or 180 degrees.
glm::quat halfTurns(float turns) { return glm::angleAxis(glm::pi<float>() * turns, glm::vec3(0.0f, 0.0f, 1.0f)); }

void setLook(engine::Button* button, const engine::Color& colour)
{
    if (!button)
        return;
    if (auto* image = button->gameObject().getComponent<engine::Image>())
        image->color = colour;
}

void setArrow(engine::GameObject* arrow, float turns)
{
    if (arrow)
        arrow->transform().setLocalRotation(halfTurns(turns));
}

} // namespace

SortButtons::SortButtons(engine::Button* rarity, engine::Button* price, engine::GameObject* rarityArrow,
                         engine::GameObject* priceArrow, int& rarityState, int& priceState)
    : rarity(rarity), price(price), rarityArrow(rarityArrow), priceArrow(priceArrow), rarityState(rarityState),
      priceState(priceState)
{
}

void SortButtons::press(engine::Button* current)
{
    // A null or unknown button counts as price here, so rarity is the one reset.
    const bool byRarity = current != nullptr && current == rarity;
    engine::Button* other = byRarity ? price : rarity;
    engine::GameObject* arrow = byRarity ? rarityArrow : priceArrow;
    const int state = byRarity ? rarityState : priceState;
    (byRarity ? priceState : rarityState) = 0;
    setLook(other, kPlainLook);
    setArrow(byRarity ? priceArrow : rarityArrow, 0.0f);
    setLook(current, kPressedLook);
    if (state == 0) {
        setArrow(arrow, 0.0f);
    } else if (state == 1) {
        setArrow(arrow, 1.0f);
    } else {
        setLook(current, kPlainLook);
        // This turn adds to the present rotation: an arrow left at 180 degrees by state 1 reaches
        // 360 and points as it does at rest.
        if (arrow)
            arrow->transform().setLocalRotation(halfTurns(1.0f) * arrow->transform().localRotation());
    }
}

void SortButtons::clear()
{
    setLook(rarity, kPlainLook);
    setLook(price, kPlainLook);
    setArrow(rarityArrow, 0.0f);
    setArrow(priceArrow, 0.0f);
}
