#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// A 2D trigger area of a list: an area named "shower" shows the first child
// of each list item that enters it, an area of any other name hides it.
class MainMenuOptimizer : public engine::Component {
protected:
    void onTriggerEnter2D(const engine::ObjectHandle& other) override;
};
