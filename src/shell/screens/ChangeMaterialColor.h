#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

namespace engine {
class Material;
class RawImage;
}

// Tints a raw image through a copy of its material ("_Color"), so the
// material it shares with others is never changed.
class ChangeMaterialColor : public engine::Component {
public:
    engine::Color newColor{1.0f, 1.0f, 1.0f, 1.0f};

    static void describe(engine::ComponentType::Builder<ChangeMaterialColor>& type);

    // Sets the colour of the working copy; nothing before the start made one.
    void ChangeColor(engine::Color color);
    // Takes `material` as the original, gives the raw image a copy of it (a
    // copy of the default material when null) and keeps that copy as the
    // working one. The colour is not applied again.
    void ChangeMaterial(std::shared_ptr<engine::Material> material);
    // Copies the raw image's current material and colours the copy, keeping
    // it as the working copy without giving it to the raw image: nothing
    // visible changes, and later ChangeColor calls tint that unseen copy.
    void ChangeColorForReviewBackground(engine::Color color);

    const std::shared_ptr<engine::Material>& original() const { return originalMaterial; }
    const std::shared_ptr<engine::Material>& copied() const { return copiedMaterial; }

protected:
    void start() override;

private:
    engine::RawImage* image();

    engine::Handle<engine::RawImage> rawImage;
    std::shared_ptr<engine::Material> originalMaterial;
    std::shared_ptr<engine::Material> copiedMaterial;
};
