#pragma once

#include "engine/core/Component.h"

// A scene component with empty start and per-frame methods.
class LoadSceneWithBannerOff : public engine::Component {
protected:
    void start() override {}
    void update() override {}
};
