#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

#include <string>

// A scene button: loads `sceneName` as the only scene.
class LoadScene : public engine::Component {
public:
    std::string sceneName;

    static void describe(engine::ComponentType::Builder<LoadScene>& type);

    // Plays the click, asks for `sceneName` alone (it loads after this frame)
    // and counts the action in the int preference "ActionsMaded".
    void loadScene();

protected:
    void start() override;
};
