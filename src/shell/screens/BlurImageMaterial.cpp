/*
 * Swaps the image's material once at start; a missing image or a material that fails to load
 * leaves everything as it was, since the assignment comes last.
 */
#include "shell/screens/BlurImageMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

void BlurImageMaterial::describe(engine::ComponentType::Builder<BlurImageMaterial>& type)
{
    type.field("blurMaterial", &BlurImageMaterial::blurMaterial);
}

void BlurImageMaterial::start()
{
    if (blurMaterial.empty())
        return;
    if (auto* image = gameObject().getComponent<engine::Image>())
        if (auto material = engine::Material::load(blurMaterial.path))
            image->material = std::move(material);
}
