#pragma once

#include "engine/core/Component.h"

// Culling of the roulette strip, on a 2D trigger area of the strip's view:
// the area named "shower" shows the content (first child) of each cell that
// enters it; any other area switches entering cells off.
class RouleteOptimizer : public engine::Component {
protected:
    void onTriggerEnter2D(const engine::ObjectHandle& other) override;
};
