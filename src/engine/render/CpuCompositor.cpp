/*
 * Runs each compositing request as a job on the engine's worker pool. A method checks its required
 * texture and copies the input pixels on the calling thread, then gives deliver a closure that
 * owns those copies. The job therefore touches no Texture, and CompositorPixels does the actual
 * work inside it.
 */
#include "engine/render/CpuCompositor.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/render/CompositorPixels.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

void requireTexture(const std::shared_ptr<Texture>& texture, const char* what)
{
    if (!texture)
        throw std::invalid_argument(std::string("compositor: no ") + what + " texture");
}

// The conversion to a texture sits in the completion and not in `work`, so it runs in the pool's
// main-thread delivery, just before `then`.
void deliver(const Object& owner, const std::string& channel, std::function<PixelImage()> work, Compositor::Result then)
{
    Engine::current().workers().run(
        owner, std::move(work),
        [then = std::move(then)](PixelImage image) { then(std::move(image).toTexture()); }, channel);
}

} // namespace

void CpuCompositor::combinePattern(const Object& owner, const std::string& channel,
                                   const std::shared_ptr<Texture>& base, const std::shared_ptr<Texture>& mask,
                                   const std::shared_ptr<Texture>& pattern, float uOffset, float vOffset, Result then)
{
    // Mask and pattern are not required: CompositorPixels returns the base when either image is
    // empty.
    requireTexture(base, "base");
    const int uStep = offsetSteps(uOffset);
    const int vStep = offsetSteps(vOffset);
    deliver(owner, channel,
            [b = PixelImage::of(base.get()), m = PixelImage::of(mask.get()), p = PixelImage::of(pattern.get()), uStep,
             vStep]() mutable { return CompositorPixels::combinePattern(std::move(b), m, p, uStep, vStep); },
            std::move(then));
}

void CpuCompositor::stampStickers(const Object& owner, const std::string& channel,
                                  const std::shared_ptr<Texture>& weapon,
                                  const std::vector<StickerPlacement>& placements,
                                  const std::array<std::shared_ptr<Texture>, 4>& pictures, Result then)
{
    requireTexture(weapon, "weapon");
    std::array<PixelImage, 4> copies;
    for (std::size_t i = 0; i < pictures.size(); ++i)
        copies[i] = PixelImage::of(pictures[i].get());
    deliver(owner, channel,
            [w = PixelImage::of(weapon.get()), placements, copies = std::move(copies)]() mutable {
                // The loop stops at the shorter list: with two placements, only pictures 0 and 1
                // are considered. Later slots blend over earlier ones.
                for (std::size_t i = 0; i < copies.size() && i < placements.size(); ++i)
                    if (!copies[i].empty())
                        CompositorPixels::stamp(w, placements[i], CompositorPixels::prepareSticker(copies[i], placements[i]));
                // A captured variable is not moved implicitly on return; without std::move the
                // whole image would be copied.
                return std::move(w);
            },
            std::move(then));
}

void CpuCompositor::blur(const Object& owner, const std::string& channel, const std::shared_ptr<Texture>& source,
                         float blurSize, Result then)
{
    requireTexture(source, "source");
    deliver(owner, channel, [s = PixelImage::of(source.get()), blurSize] { return CompositorPixels::blur(s, blurSize); },
            std::move(then));
}

} // namespace engine
