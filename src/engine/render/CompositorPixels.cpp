/*
 * Does the per-pixel work of pattern blending, sticker stamping and blurring on RGBA8 arrays.
 * combinePattern picks its source texels with integer arithmetic and mixes them through blend; a
 * sticker goes through prepareSticker and then stamp, which mixes with the same blend. resize and
 * blurPass read through the bilinear sample instead and round with toByte. The functions share no
 * mutable state, so a result depends on the arguments alone. texel checks no bounds, so its
 * callers must clip or clamp coordinates first.
 */
#include "engine/render/CompositorPixels.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const std::uint8_t* texel(const PixelImage& image, int x, int y)
{
    // Rows are packed without padding: in an image 4 wide, texel (2, 1) starts at byte 4 * (1 * 4
    // + 2) = 24. The cast makes the product std::size_t, so large images don't overflow int.
    return image.pixels.data() + 4 * (static_cast<std::size_t>(y) * image.width + x);
}

std::uint8_t* texel(PixelImage& image, int x, int y)
{
    return image.pixels.data() + 4 * (static_cast<std::size_t>(y) * image.width + x);
}

// Negative sizes become 0. The zero fill is transparent black, which rotate relies on for texels
// it leaves unwritten.
PixelImage blank(int width, int height)
{
    PixelImage image;
    image.width = std::max(width, 0);
    image.height = std::max(height, 0);
    image.pixels.assign(4 * static_cast<std::size_t>(image.width) * image.height, 0);
    return image;
}

// Bilinear sample at texel coordinates (x, y), texel centres on integers,
// clamped to the edge; channel values as floats.
void sample(const PixelImage& image, float x, float y, float out[4])
{
    // The image must not be empty: a width of 0 would give std::clamp an upper bound below its
    // lower one. Both callers return early in that case.
    x = std::clamp(x, 0.0f, static_cast<float>(image.width - 1));
    y = std::clamp(y, 0.0f, static_cast<float>(image.height - 1));
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    // In the last column or row the second neighbour falls back to the first, so no read goes past
    // the edge.
    const int x1 = std::min(x0 + 1, image.width - 1);
    const int y1 = std::min(y0 + 1, image.height - 1);
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const std::uint8_t* a = texel(image, x0, y0);
    const std::uint8_t* b = texel(image, x1, y0);
    const std::uint8_t* c = texel(image, x0, y1);
    const std::uint8_t* d = texel(image, x1, y1);
    for (int k = 0; k < 4; ++k) {
        const float bottom = a[k] + (b[k] - a[k]) * fx;
        const float top = c[k] + (d[k] - c[k]) * fx;
        out[k] = bottom + (top - bottom) * fy;
    }
}

std::uint8_t toByte(float value)
{
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

int CompositorPixels::maskTexel(int i, int span, int maskSize)
{
    // The quotient rounds down, so for i in 0..span-1 it stays below maskSize: a span of 4 over a
    // mask of 2 picks 0, 0, 1, 1. The product is 64-bit to hold large sizes.
    return static_cast<int>(static_cast<long long>(i) * maskSize / span);
}

int CompositorPixels::patternTexel(int i, int step, int span, int patternSize)
{
    // Positions are counted in units of 1/32 base texel, which keeps fractional shifts exact. With
    // span 4, step 8 and a pattern of 4, the period is 128: i = 0 gives 32 and picks texel 1,
    // while i = 3 gives 128, wraps to 0 and picks texel 0. A negative step could make the
    // remainder, and so the index, negative.
    const long long period = 32LL * span;
    const long long shifted = (32LL * i + static_cast<long long>(step) * span) % period;
    return static_cast<int>(shifted * patternSize / period);
}

std::uint8_t CompositorPixels::blend(std::uint8_t base, std::uint8_t top, std::uint8_t alpha)
{
    const int scaled = (static_cast<int>(top) - static_cast<int>(base)) * alpha;
    // Adding half the divisor before dividing rounds to nearest; doubling both sides keeps that
    // half an integer. Integer division truncates towards zero, so negative values are negated
    // first to round alike: 100 to 200 at alpha 128 gives 12800, then 50, so 150, and 200 to 100
    // gives -50, also 150.
    const int rounded = scaled >= 0 ? (2 * scaled + 255) / 510 : -((-2 * scaled + 255) / 510);
    return static_cast<std::uint8_t>(base + rounded);
}

PixelImage CompositorPixels::combinePattern(PixelImage base, const PixelImage& mask, const PixelImage& pattern,
                                            int uStep, int vStep)
{
    // The base is taken by value and changed in place, so a caller that moves it in avoids a pixel
    // copy.
    PixelImage out = std::move(base);
    if (out.empty() || mask.empty() || pattern.empty())
        return out;
    // patternTexel needs steps of 0 to 31; a step of -8 becomes 24 here.
    uStep = ((uStep % 32) + 32) % 32;
    vStep = ((vStep % 32) + 32) % 32;
    // The column picks are the same for every row, so they are worked out once instead of per
    // texel.
    std::vector<int> maskColumns(out.width), patternColumns(out.width);
    for (int x = 0; x < out.width; ++x) {
        maskColumns[x] = maskTexel(x, out.width, mask.width);
        patternColumns[x] = patternTexel(x, uStep, out.width, pattern.width);
    }
    for (int y = 0; y < out.height; ++y) {
        const int maskRow = maskTexel(y, out.height, mask.height);
        const int patternRow = patternTexel(y, vStep, out.height, pattern.height);
        for (int x = 0; x < out.width; ++x) {
            if (texel(mask, maskColumns[x], maskRow)[0] < 128)
                continue;
            const std::uint8_t* top = texel(pattern, patternColumns[x], patternRow);
            std::uint8_t* pixel = texel(out, x, y);
            const std::uint8_t alpha = top[3];
            // The blend's ends are exact: alpha 0 keeps, 255 replaces.
            if (alpha == 0)
                continue;
            if (alpha == 255) {
                std::copy_n(top, 4, pixel);
                continue;
            }
            for (int k = 0; k < 4; ++k)
                pixel[k] = blend(pixel[k], top[k], alpha);
        }
    }
    return out;
}

PixelImage CompositorPixels::resize(const PixelImage& image, int width, int height)
{
    PixelImage out = blank(width, height);
    if (image.empty() || out.empty())
        return out;
    // The half-texel shifts below line up texel centres. Shrinking 4 columns to 2 has scale 2, so
    // output column 0 samples at 0.5 * 2 - 0.5 = 0.5, midway between source columns 0 and 1.
    const float scaleX = static_cast<float>(image.width) / static_cast<float>(out.width);
    const float scaleY = static_cast<float>(image.height) / static_cast<float>(out.height);
    float value[4];
    for (int y = 0; y < out.height; ++y) {
        const float sy = (static_cast<float>(y) + 0.5f) * scaleY - 0.5f;
        for (int x = 0; x < out.width; ++x) {
            sample(image, (static_cast<float>(x) + 0.5f) * scaleX - 0.5f, sy, value);
            std::uint8_t* pixel = texel(out, x, y);
            for (int k = 0; k < 4; ++k)
                pixel[k] = toByte(value[k]);
        }
    }
    return out;
}

PixelImage CompositorPixels::flipHorizontally(const PixelImage& image)
{
    PixelImage out = blank(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            std::copy_n(texel(image, x, y), 4, texel(out, image.width - 1 - x, y));
    return out;
}

PixelImage CompositorPixels::flipVertically(const PixelImage& image)
{
    PixelImage out = blank(image.width, image.height);
    // Only the order of rows changes, so each row is copied whole.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(texel(image, 0, y), 4 * static_cast<std::size_t>(image.width), texel(out, 0, image.height - 1 - y));
    return out;
}

// Walks the output and turns each position backwards to find its source texel, so the turned
// picture gets no holes. The output keeps the input's size, and corners turned past it are cut.
PixelImage CompositorPixels::rotate(const PixelImage& image, int degrees)
{
    PixelImage out = blank(image.width, image.height);
    double cosine = 0.0;
    double sine = 0.0;
    // Quarter turns use exact factors, because std::cos and std::sin of a rounded pi leave tiny
    // errors that could tip a half the wrong way. Negative angles wrap first, so -90 takes the 270
    // case.
    switch (((degrees % 360) + 360) % 360) {
    case 0: cosine = 1.0; break;
    case 90: sine = 1.0; break;
    case 180: cosine = -1.0; break;
    case 270: sine = -1.0; break;
    default: {
        const double theta = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
        cosine = std::cos(theta);
        sine = std::sin(theta);
    }
    }
    const double cx = (image.width - 1) / 2.0;
    const double cy = (image.height - 1) / 2.0;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const double dx = x - cx;
            const double dy = y - cy;
            // nearbyint rounds halves to even in the default rounding mode.
            const double sx = std::nearbyint(cosine * dx + sine * dy + cx);
            const double sy = std::nearbyint(-sine * dx + cosine * dy + cy);
            if (sx < 0 || sy < 0 || sx >= image.width || sy >= image.height)
                continue;
            std::copy_n(texel(image, static_cast<int>(sx), static_cast<int>(sy)), 4, texel(out, x, y));
        }
    }
    return out;
}

// Mirroring must come before turning: a single flip applied afterwards would reverse the direction
// of the turn.
PixelImage CompositorPixels::prepareSticker(const PixelImage& picture, const StickerPlacement& placement)
{
    PixelImage sticker = resize(picture, placement.size, placement.size);
    if (placement.flipHorizontal)
        sticker = flipHorizontally(sticker);
    if (placement.flipVertical)
        sticker = flipVertically(sticker);
    if (placement.angle != 0)
        sticker = rotate(sticker, placement.angle);
    return sticker;
}

void CompositorPixels::stamp(PixelImage& weapon, const StickerPlacement& placement, const PixelImage& sticker)
{
    if (sticker.empty() || weapon.empty())
        return;
    const int x0 = static_cast<int>(placement.corner.x);
    const int y0 = static_cast<int>(placement.corner.y);
    for (int sy = 0; sy < sticker.height; ++sy) {
        // The corner may lie outside the weapon. With a corner x of -3, sticker columns 0 to 2 are
        // skipped and column 3 lands in weapon column 0.
        const int row = y0 + sy;
        if (row < 0 || row >= weapon.height)
            continue;
        for (int sx = 0; sx < sticker.width; ++sx) {
            const int column = x0 + sx;
            if (column < 0 || column >= weapon.width)
                continue;
            const std::uint8_t* top = texel(sticker, sx, sy);
            if (top[3] == 0)
                continue;
            std::uint8_t* pixel = texel(weapon, column, row);
            const std::uint8_t alpha = top[3];
            // Alpha is mixed like the colours, so a sticker texel of alpha 128 over an opaque
            // weapon texel leaves alpha 191.
            for (int k = 0; k < 4; ++k)
                pixel[k] = blend(pixel[k], top[k], alpha);
        }
    }
}

PixelImage CompositorPixels::blurPass(const PixelImage& image, float blurSize, bool horizontal)
{
    // An infinite size times the middle offset of 0 would be NaN, which sample can't turn into a
    // texel index.
    if (image.empty() || blurSize == 0.0f || !std::isfinite(blurSize))
        return image;
    // The pass writes to a separate image, since later texels still need their neighbours
    // unblurred.
    PixelImage out = blank(image.width, image.height);
    float value[4];
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // The weights add up to 1, so a flat area keeps its value. Sums stay in float and are
            // rounded once per pass.
            float sum[4] = {0, 0, 0, 0};
            for (int i = 0; i < 9; ++i) {
                const float offset = static_cast<float>(i - 4) * blurSize;
                if (horizontal)
                    sample(image, static_cast<float>(x) + offset, static_cast<float>(y), value);
                else
                    sample(image, static_cast<float>(x), static_cast<float>(y) + offset, value);
                for (int k = 0; k < 4; ++k)
                    sum[k] += blurWeights[i] * value[k];
            }
            std::uint8_t* pixel = texel(out, x, y);
            for (int k = 0; k < 4; ++k)
                pixel[k] = toByte(sum[k]);
        }
    }
    return out;
}

PixelImage CompositorPixels::blur(const PixelImage& image, float blurSize)
{
    // Two passes take 18 samples per texel, where a single 9 by 9 pass would take 81.
    return blurPass(blurPass(image, blurSize, true), blurSize, false);
}

} // namespace engine
