#pragma once

namespace engine {
class ComponentRegistry;
}

// Registration of the main-menu shell's component types and of the calls it
// answers for the layers below.
class ShellScreens {
public:
    static void registerComponents(engine::ComponentRegistry& registry);
    // Fills the hand-over slots the shell answers (the layout slide).
    static void fillHandoverSlots();

private:
    // The settings layout, the profile badge, the music and the interface
    // effects.
    static void registerSettingsComponents(engine::ComponentRegistry& registry);
};
