#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

// Gives its image a map picture when it starts: one of the first five
// sprites of the sheet "maps" (fewer when the sheet has fewer), drawn with
// the engine's random source. Without a sprite there the image is left alone.
class RandomBack : public engine::Component {
public:
    static constexpr int kMaps = 5;

    static void describe(engine::ComponentType::Builder<RandomBack>& /*type*/) {}

protected:
    void start() override;
};
