/*
 * The colour methods work on copiedMaterial, a private copy that start or ChangeMaterial puts on
 * the raw image. Tinting needs no reassignment, because image and component share that copy.
 */
#include "shell/screens/ChangeMaterialColor.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/RawImage.h"

namespace {
// A null material yields a default-constructed one, so callers can set a colour without a null
// check.
std::shared_ptr<engine::Material> copyOf(const std::shared_ptr<engine::Material>& material)
{
    return material ? std::make_shared<engine::Material>(*material) : std::make_shared<engine::Material>();
}
} // namespace

void ChangeMaterialColor::describe(engine::ComponentType::Builder<ChangeMaterialColor>& type)
{
    type.field("newColor", &ChangeMaterialColor::newColor);
}

// Looked up on first use and not in start, because the public methods may be called earlier.
engine::RawImage* ChangeMaterialColor::image()
{
    if (!rawImage)
        if (auto* found = gameObject().getComponent<engine::RawImage>())
            rawImage = found->handleAs<engine::RawImage>();
    return rawImage.get();
}

void ChangeMaterialColor::start()
{
    engine::RawImage* raw = image();
    if (!raw)
        return;
    originalMaterial = raw->material;
    copiedMaterial = copyOf(originalMaterial);
    raw->material = copiedMaterial;
    copiedMaterial->setColor("_Color", newColor);
}

void ChangeMaterialColor::ChangeColor(engine::Color color)
{
    if (copiedMaterial)
        copiedMaterial->setColor("_Color", color);
}

// If this runs before start, start then takes the copy made here as its original, copies it again
// and applies newColor.
void ChangeMaterialColor::ChangeMaterial(std::shared_ptr<engine::Material> material)
{
    originalMaterial = std::move(material);
    copiedMaterial = copyOf(originalMaterial);
    if (engine::RawImage* raw = image())
        raw->material = copiedMaterial;
}

void ChangeMaterialColor::ChangeColorForReviewBackground(engine::Color color)
{
    engine::RawImage* raw = image();
    if (!raw)
        return;
    originalMaterial = raw->material;
    copiedMaterial = copyOf(originalMaterial);
    copiedMaterial->setColor("_Color", color);
}
