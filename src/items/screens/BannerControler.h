#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class Button;
}

// A scene button that loads the scene named in the scene data as the only
// scene. The game has no banner ads on the desktop, so showAD has nothing
// to show.
class BannerControler : public engine::Component {
public:
    std::string sceneName;
    engine::Handle<engine::Button> exit;

    static void describe(engine::ComponentType::Builder<BannerControler>& type);

    // Loads `sceneName` alone; an unknown name is logged by the scene loader.
    void loadScene();
    // Shows a loaded banner ad; there is none on the desktop.
    void showAD();
};
