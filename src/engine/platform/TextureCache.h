#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/platform/DrawList.h"
#include "engine/platform/GlApi.h"

namespace engine::platform {

// GPU copies of CPU images, uploaded lazily: an image is uploaded the first
// time it is drawn and again whenever its version or size changes. Entries
// not drawn for a while are freed. Needs a current GL context for its whole
// life; not copyable.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // A key for a platform-owned image (glyph pages, render targets). These
    // keys have the top bit set; keys given by other code must not.
    static std::uint64_t newPlatformKey();

    // The GL texture for `texture`, uploading when needed. A key of 0 or an
    // image without pixels gives a 1x1 white texture.
    GLuint get(const TextureRef& texture);

    // Frees entries not used during the last `idleFrames` calls of endFrame.
    void endFrame(int idleFrames = 300);

    std::size_t size() const { return entries_.size(); }
    // How many uploads happened since construction (tests watch this).
    std::uint64_t uploads() const { return uploads_; }

private:
    struct Entry {
        GLuint name = 0;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    GLuint white_ = 0;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t uploads_ = 0;
};

} // namespace engine::platform
