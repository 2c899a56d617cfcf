/*
 * Reads the texture that painting left on the spawned model and builds the picture it should
 * equal. The expected picture goes through PatternController and CompositorPixels, so tests
 * compare whole pixel buffers without stored reference images. patterned() needs the gun sprites
 * to be loaded, which is why tests call bootAssets() first.
 */
#pragma once

#include "inspection/screens/InspectionTest.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/render/CompositorPixels.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "inspection/screens/Spawn3Dmodel.h"
#include "items/PatternController.h"
#include "items/ui/GlobalAssetDeliveryManager.h"

using engine::CompositorPixels;
using engine::PixelImage;

// The painting of the model: what ends up on its renderers.
class PaintingTest : public InspectionTest {
protected:
    // The main texture on the model's first renderer.
    std::shared_ptr<engine::Texture> painted()
    {
        engine::GameObject* model = spawner().spawnedModel.get();
        auto* renderer = model ? model->getComponentInChildren<engine::MeshRenderer>() : nullptr;
        // A missing model, renderer or material gives null, the same answer as a material without
        // a texture.
        return renderer && renderer->material() ? renderer->material()->mainTexture() : nullptr;
    }

    static PixelImage picture(const std::optional<std::filesystem::path>& file)
    {
        // An absent path skips the load and hands a null texture to PixelImage::of().
        auto texture = file ? engine::Texture::loadPng(*file) : nullptr;
        return PixelImage::of(texture.get());
    }

    // akr "genesis" as the painting composes it: the skin with the pattern
    // at the shift of `pattern`.
    static PixelImage patterned(int pattern)
    {
        auto base = GlobalAssetDeliveryManager::gunSpriteOrNull("akr", "genesis")->texture();
        // The checked number is split into a remainder and a quotient by 32: 33 gives shifts 1 and
        // 1.
        const int p = PatternController::checkPatternCorrectness(pattern);
        return CompositorPixels::combinePattern(PixelImage::of(base.get()),
                                                picture(PatternController::Instance()->getMask("akr")),
                                                picture(PatternController::Instance()->getTexture("genesis")), p % 32,
                                                p / 32);
    }

    static std::array<std::uint8_t, 4> at(const PixelImage& image, int x, int y)
    {
        // Four bytes per pixel, row after row: x 3, y 2 in a picture 10 wide starts at byte 4 * 23
        // = 92. Nothing checks the range, so x and y must lie inside the image.
        const std::uint8_t* p = image.pixels.data() + 4 * (y * image.width + x);
        return {p[0], p[1], p[2], p[3]};
    }
};
