#pragma once

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

// Gives its image the blur material (a material resource) when it starts;
// none set leaves the image's material alone.
class BlurImageMaterial : public engine::Component {
public:
    engine::AssetRef blurMaterial;

    static void describe(engine::ComponentType::Builder<BlurImageMaterial>& type);

protected:
    void start() override;
};
