#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

// A scene button that closes the scene added last over another one.
class UnloadAdditiveScene : public engine::Component {
public:
    static void describe(engine::ComponentType::Builder<UnloadAdditiveScene>& type);

    // Unloads the most recently loaded scene; with one scene loaded nothing
    // changes.
    void unloadScene();

protected:
    void start() override;
};
