#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/PixelImage.h"
#include "engine/render/StickerPlacement.h"

namespace engine {

// The pixel rules of compositing, on plain arrays (safe on worker threads).
// Every implementation of Compositor gives these results (within its
// interpolation tolerance). All images are RGBA8, rows bottom-up.
class CompositorPixels {
public:
    // base + (top - base) * alpha / 255 on all four channels, rounded to
    // nearest (exact: the quotient never ends in a half).
    static std::uint8_t blend(std::uint8_t base, std::uint8_t top, std::uint8_t alpha);

    // The base with the pattern blended in where the mask's red byte is at
    // least 128. The pattern is shifted by (uStep, vStep) 32nds of the base's
    // size; texels are picked in integer arithmetic, so odd sizes pick the
    // same texels on every platform. An empty mask or pattern gives the base.
    static PixelImage combinePattern(PixelImage base, const PixelImage& mask, const PixelImage& pattern, int uStep,
                                     int vStep);
    // The texel picks of the pattern pass along one axis of a base `span`
    // texels long: the mask texel (mask `maskSize` long) and the pattern
    // texel (pattern `patternSize` long, shifted by `step` 32nds, 0 to 31)
    // that texel `i` of the base takes.
    static int maskTexel(int i, int span, int maskSize);
    static int patternTexel(int i, int step, int span, int patternSize);

    // Bilinear resize sampled at texel centres, clamped to the edge.
    static PixelImage resize(const PixelImage& image, int width, int height);
    static PixelImage flipHorizontally(const PixelImage& image);
    static PixelImage flipVertically(const PixelImage& image);
    // Nearest-texel turn by `degrees` counter-clockwise about the picture's
    // middle ((w - 1) / 2, (h - 1) / 2), halves to even, outside transparent
    // black; quarter turns of a square lose no texel.
    static PixelImage rotate(const PixelImage& image, int degrees);

    // The picture as a placement wants it: resized, mirrored, turned.
    static PixelImage prepareSticker(const PixelImage& picture, const StickerPlacement& placement);
    // Stamps a prepared sticker into `weapon` at the placement's corner: each
    // sticker texel with alpha above 0 blends over the weapon; texels past an
    // edge are cut.
    static void stamp(PixelImage& weapon, const StickerPlacement& placement, const PixelImage& sticker);

    // One blur pass: each texel the weighted sum of 9 bilinear samples at
    // offsets -4..4 times `blurSize` texels along x (horizontal) or y,
    // clamped to the edge. `blurSize` 0 copies.
    static PixelImage blurPass(const PixelImage& image, float blurSize, bool horizontal);
    // Both passes, horizontal first, each rounded to 8 bits.
    static PixelImage blur(const PixelImage& image, float blurSize);

    // The nine weights of a blur pass, for the GPU shader too.
    static constexpr std::array<float, 9> blurWeights{0.05f, 0.09f, 0.12f, 0.15f, 0.18f, 0.15f, 0.12f, 0.09f, 0.05f};
};

} // namespace engine
