/*
 * awake remembers the image's sprite and loads the material, start requests the first blur, and
 * showBlurred receives the result from the compositor. isBlurring_ spans the time between request
 * and result and turns away further requests. Each blur reads originalSprite and not the shown
 * copy, so repeated blurs do not add up.
 */
#include "shell/screens/BlurSprite.h"

#include "engine/core/GameObject.h"
#include "engine/render/Compositor.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"

void BlurSprite::describe(engine::ComponentType::Builder<BlurSprite>& type)
{
    type.field("blurSize", &BlurSprite::blurSize)
        .field("blurMaterial", &BlurSprite::blurMaterial)
        .method("ApplyBlurAsync", &BlurSprite::ApplyBlurAsync);
}

void BlurSprite::awake()
{
    if (auto* found = gameObject().getComponent<engine::Image>()) {
        image = found->handleAs<engine::Image>();
        originalSprite = found->sprite();
    }
    // A material already given through setMaterial is kept and not overwritten by the resource.
    if (!material_ && !blurMaterial.empty())
        material_ = engine::Material::load(blurMaterial.path);
}

void BlurSprite::start()
{
    ApplyBlurAsync();
}

void BlurSprite::ApplyBlurAsync()
{
    if (isBlurring_)
        return;
    isBlurring_ = true;
    if (!originalSprite || !originalSprite->texture() || !material_) {
        engine::Log::warning("Sprite or blur material is missing!");
        isBlurring_ = false;
        return;
    }
    material_->setFloat("_BlurSize", blurSize);
    // The compositor drops the result when this component is gone by then.
    engine::Compositor::current().blur(*this, "", originalSprite->texture(), blurSize,
                                       [this](std::shared_ptr<engine::Texture> texture) { showBlurred(texture); });
}

// While a blur runs only the number changes; the running blur keeps the size it was started with,
// and the new one takes effect at the next request.
void BlurSprite::UpdateBlur(float newBlurSize)
{
    blurSize = newBlurSize;
    ApplyBlurAsync();
}

void BlurSprite::showBlurred(const std::shared_ptr<engine::Texture>& texture)
{
    // Lowered before the checks, so a failed result does not block later blurs.
    isBlurring_ = false;
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
        engine::Log::error("Failed to read back RenderTexture!");
        return;
    }
    // Rect, pivot, name and border come from the original, so the blurred sprite is laid out and
    // sliced like it.
    auto sprite = std::make_shared<engine::Sprite>(texture, originalSprite->rect(), originalSprite->pivot(),
                                                   originalSprite->name());
    sprite->setBorder(originalSprite->border());
    blurred_ = std::move(sprite);
    if (engine::Image* target = image.get())
        target->setSprite(blurred_);
}

void BlurSprite::onDestroy()
{
    // The blurred copy goes with the component; an image that stays shows
    // its own sprite again.
    if (engine::Image* target = image.get())
        if (blurred_ && target->sprite() == blurred_)
            target->setSprite(originalSprite);
    blurred_.reset();
}
