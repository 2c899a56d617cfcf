#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

// Animates a loading text: 0.1 s after the start it takes the text as it is,
// then every `animationSpeed` seconds shows it followed by one, two, three
// and no dots, round and round.
class DotsLoader : public engine::Component {
public:
    engine::Handle<engine::Text> textMesh;
    float animationSpeed = 0.5f;

    static void describe(engine::ComponentType::Builder<DotsLoader>& type);

    // Takes the current text as the one the dots follow and starts the
    // animation.
    void SetLoadingText();

protected:
    void start() override;
    void update() override;

private:
    std::string loadingText;
    int dotsCount = 0;
    float timer = 0.0f;
    bool canStartUpdating = false;
};
