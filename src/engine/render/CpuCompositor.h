#pragma once

#include "engine/render/Compositor.h"

namespace engine {

// The compositor of headless runs and tests: the inputs' CPU pixels are
// copied at the call, the loops run on the running engine's worker pool,
// and the result continues through the pool's main-thread delivery.
class CpuCompositor : public Compositor {
public:
    void combinePattern(const Object& owner, const std::string& channel, const std::shared_ptr<Texture>& base,
                        const std::shared_ptr<Texture>& mask, const std::shared_ptr<Texture>& pattern, float uOffset,
                        float vOffset, Result then) override;
    void stampStickers(const Object& owner, const std::string& channel, const std::shared_ptr<Texture>& weapon,
                       const std::vector<StickerPlacement>& placements,
                       const std::array<std::shared_ptr<Texture>, 4>& pictures, Result then) override;
    void blur(const Object& owner, const std::string& channel, const std::shared_ptr<Texture>& source, float blurSize,
              Result then) override;
};

} // namespace engine
