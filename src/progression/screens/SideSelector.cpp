/*
 * Keeps the side button in step with the "side" preference. A tap reads the stored side, hands the
 * opposite one to selectSide, and that draws it, stores it and plays the text animation. Redraws
 * from outside go through the refresh flag, which update polls, and end in the same show method
 * but without sound or animation.
 */
#include "progression/screens/SideSelector.h"

#include "items/ui/SystemSounds.h"
#include "progression/MatchRules.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

std::string storedSide() { return MatchRules::sideOf(engine::Preferences::instance().getString("side", "s")); }

} // namespace

void SideSelector::describe(engine::ComponentType::Builder<SideSelector>& type)
{
    type.field("mainButton", &SideSelector::mainButton);
    type.field("sideText", &SideSelector::sideText);
    type.field("s", &SideSelector::s);
    type.field("t", &SideSelector::t);
    type.method("initCheckSide", &SideSelector::initCheckSide);
}

void SideSelector::start()
{
    // The side is read when the tap happens, not when the listener is added, so repeated taps keep
    // alternating.
    if (engine::Button* button = mainButton.get())
        button->onClick.addListener(*this, [this] { selectSide(storedSide() == "s" ? "t" : "s"); });
    // start draws right away, so a refresh raised earlier is dropped to spare a second redraw in
    // update.
    refresh = false;
    initCheckSide();
}

void SideSelector::update()
{
    if (!refresh)
        return;
    refresh = false;
    initCheckSide();
}

void SideSelector::initCheckSide() { show(storedSide()); }

// A value other than "s" is drawn as "t". Each missing object or sprite is skipped separately,
// leaving that part as it was.
void SideSelector::show(const std::string& side)
{
    const bool sideS = side == "s";
    if (engine::Button* button = mainButton.get())
        if (auto* image = button->gameObject().getComponent<engine::Image>())
            if (auto sprite = engine::SpriteLibrary::loadSprite(sideS ? "contbut" : "terorbut"))
                image->setSprite(sprite);
    if (engine::Text* text = sideText.get()) {
        if (engine::Text* name = (sideS ? s : t).get())
            text->text = name->text;
        text->color = sideS ? engine::Color{105 / 255.0f, 156 / 255.0f, 219 / 255.0f, 1}
                            : engine::Color{219 / 255.0f, 121 / 255.0f, 65 / 255.0f, 1};
    }
}

void SideSelector::selectSide(const std::string& type)
{
    SystemSounds::play("menuClick");
    // The click sound has already played here, so choosing the current side is audible but changes
    // nothing.
    if (storedSide() == type)
        return;
    show(type);
    engine::Preferences::instance().setString("side", type);
    if (engine::Text* text = sideText.get())
        if (auto* animator = text->gameObject().getComponent<engine::Animator>())
            animator->Play("SidesTextAnim");
}
