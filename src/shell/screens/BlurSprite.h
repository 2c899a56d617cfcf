#pragma once

#include <memory>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Material;
class Sprite;
class Texture;
}

// Shows a blurred copy of its image's sprite. The blur runs on the
// compositor (engine::Compositor::blur: two 9-tap passes `blurSize` texels
// apart) and arrives in a later frame, so the frame never waits for it; one
// blur at a time. It always blurs the sprite the image had when the component
// was created, and a blurred copy it replaces is released.
class BlurSprite : public engine::Component {
public:
    float blurSize = 2.0f;
    // The blur material (a material resource with the float "_BlurSize");
    // its "_BlurSize" follows blurSize at every blur.
    engine::AssetRef blurMaterial;

    static void describe(engine::ComponentType::Builder<BlurSprite>& type);

    // Starts a blur unless one is running. Without a sprite or blur material
    // it logs the warning "Sprite or blur material is missing!" and does
    // nothing. A result that cannot be read logs "Failed to read back
    // RenderTexture!" and leaves the image as it was.
    void ApplyBlurAsync();
    // Takes the new size and blurs again as ApplyBlurAsync does (the size is
    // kept, but no second blur starts, while one runs).
    void UpdateBlur(float newBlurSize);

    bool isBlurring() const { return isBlurring_; }
    const std::shared_ptr<engine::Sprite>& original() const { return originalSprite; }
    // The material as loaded, or null.
    const std::shared_ptr<engine::Material>& material() const { return material_; }
    // Replaces the loaded blur material (null: none).
    void setMaterial(std::shared_ptr<engine::Material> material) { material_ = std::move(material); }

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void showBlurred(const std::shared_ptr<engine::Texture>& texture);

    engine::Handle<engine::Image> image;
    std::shared_ptr<engine::Sprite> originalSprite;
    std::shared_ptr<engine::Sprite> blurred_;
    std::shared_ptr<engine::Material> material_;
    bool isBlurring_ = false;
};
