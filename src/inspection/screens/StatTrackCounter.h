#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

namespace engine {
class TextMesh;
}

// The StatTrack module's six-digit counter on a 3D text: one up every
// `updateInterval` seconds of frames, at most once a frame, 999999 followed
// by 000000.
class StatTrackCounter : public engine::Component {
public:
    engine::Handle<engine::TextMesh> statTrackText;
    int currentNumber = 0;
    float timer = 0.0f;
    static constexpr float updateInterval = 0.01f;

    static void describe(engine::ComponentType::Builder<StatTrackCounter>& type);

    void UpdateText();

protected:
    void start() override;
    void update() override;
};
