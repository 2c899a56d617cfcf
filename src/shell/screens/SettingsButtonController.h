#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
}

// One on/off toggle of the settings layout, bound to the int preference
// `field`. "IsFastOpeningModeActivated" and "smoke" store 1 for on and 0 for
// off; every other key stores 0 for on and 1 for off (default 0, so a fresh
// install has sound and music on, fast opening and smoke off). Each half
// (`on`, `off`) is a button whose object carries the image that shows which
// half is chosen.
class SettingsButtonController : public engine::Component {
public:
    // Raised when "music" was written; the background music applies the
    // change in its next update and lowers it.
    static inline bool wasChanged = false;

    engine::Handle<engine::Button> on;
    engine::Handle<engine::Button> off;
    std::string field;

    static void describe(engine::ComponentType::Builder<SettingsButtonController>& type);

    // Stores "on" under `field`, shows `on` chosen and plays the interface
    // click (which reads "sound" after the write, so switching sound on
    // clicks and switching it off does not). The argument has no effect.
    void OnButtonOnClicked(bool isItCheckCondition);
    // The mirror of OnButtonOnClicked for "off".
    void OnButtonOffClicked(bool isItCheckCondition);
    // Shows the stored state by running the matching click again.
    void checkCondition();

    // True for the keys that store 1 for on.
    static bool storesOneForOn(const std::string& key);
    // The chosen look: the sprite "reviewButGraddient" in white.
    static void showSelected(engine::Image* image);
    // The other look: no picture, black at 75/255.
    static void showDimmed(engine::Image* image);
    // The image on a half's button object, or null.
    static engine::Image* imageOf(const engine::Handle<engine::Button>& half);

protected:
    void start() override;

private:
    void choose(bool turnOn);
};
