#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/StickerPlacement.h"

namespace engine {

class Object;
class Texture;

// Texture compositing for skins and blurred pictures, with two
// implementations that give the same pixels (CompositorPixels' rules):
// CpuCompositor runs the loops on the worker pool, the window's GlCompositor
// draws them on the graphics card and reads the result back.
//
// Every call is asynchronous: `then` gets a new RGBA8 texture (with its CPU
// copy filled) on the main thread in a later frame. It is dropped when
// `owner` is gone by then, or when a newer call of the same owner and
// non-empty `channel` superseded it. Inputs are read at the call; they may
// change or go away afterwards. A null base, weapon or source texture throws
// std::invalid_argument at the call.
class Compositor {
public:
    using Result = std::function<void(std::shared_ptr<Texture>)>;

    virtual ~Compositor() = default;

    // The base with `pattern` blended in through `mask` (red at least 128),
    // shifted by `uOffset`, `vOffset` (multiples of 1/32). A null mask or
    // pattern gives a copy of the base.
    virtual void combinePattern(const Object& owner, const std::string& channel, const std::shared_ptr<Texture>& base,
                                const std::shared_ptr<Texture>& mask, const std::shared_ptr<Texture>& pattern,
                                float uOffset, float vOffset, Result then) = 0;

    // A copy of `weapon` with the four slot pictures stamped in slot order,
    // picture i at placements[i]; a null picture, or a slot without a
    // placement, is skipped.
    virtual void stampStickers(const Object& owner, const std::string& channel, const std::shared_ptr<Texture>& weapon,
                               const std::vector<StickerPlacement>& placements,
                               const std::array<std::shared_ptr<Texture>, 4>& pictures, Result then) = 0;

    // `source` blurred by two 9-tap passes `blurSize` texels apart
    // (horizontal, then vertical); 0 copies it.
    virtual void blur(const Object& owner, const std::string& channel, const std::shared_ptr<Texture>& source,
                      float blurSize, Result then) = 0;

    // The compositor the game uses: the installed one, else a CpuCompositor.
    static Compositor& current();
    // Installs `compositor` (null goes back to the CPU one). Main thread.
    static void install(std::shared_ptr<Compositor> compositor);

    // The pattern shift of an offset, in 32nds (0 to 31).
    static int offsetSteps(float offset);
};

} // namespace engine
