/*
 * Keeps one GL texture per image key and uploads pixels only when the entry is new or its version
 * or size differs. get stamps the entry with the current frame number; endFrame frees entries
 * whose stamp is too old and then advances that number, so idle time is counted in endFrame calls.
 * Images that cannot be drawn share the white texture.
 */
#include "engine/platform/TextureCache.h"

#include <atomic>
#include <vector>

namespace engine::platform {

namespace {

void applySampling(bool smooth)
{
    // No mipmaps are uploaded, so the minifying filter must be one that needs none, or the texture
    // would be incomplete.
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

TextureCache::TextureCache()
{
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    applySampling(false);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

TextureCache::~TextureCache()
{
    for (auto& [key, entry] : entries_)
        glDeleteTextures(1, &entry.name);
    glDeleteTextures(1, &white_);
}

std::uint64_t TextureCache::newPlatformKey()
{
    // The counter is atomic so that threads get distinct keys; the first key is
    // 0x8000000000000001.
    static std::atomic<std::uint64_t> next{1};
    return (std::uint64_t(1) << 63) | next.fetch_add(1);
}

GLuint TextureCache::get(const TextureRef& texture)
{
    if (texture.key == 0 || texture.pixels == nullptr || texture.width <= 0 || texture.height <= 0)
        return white_;

    // An unknown key gets a new entry here, whose name of 0 marks it as not yet created.
    Entry& entry = entries_[texture.key];
    entry.lastUsed = frame_;
    bool fresh = entry.name == 0;
    if (fresh)
        glGenTextures(1, &entry.name);
    if (fresh || entry.version != texture.version || entry.width != texture.width ||
        entry.height != texture.height) {
        glBindTexture(GL_TEXTURE_2D, entry.name);
        applySampling(texture.smooth);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture.pixels);
        entry.version = texture.version;
        entry.width = texture.width;
        entry.height = texture.height;
        ++uploads_;
    }
    return entry.name;
}

void TextureCache::endFrame(int idleFrames)
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With idleFrames at 300, an entry last used in frame 10 survives the call in frame 310
        // and is freed in frame 311.
        if (frame_ - it->second.lastUsed > static_cast<std::uint64_t>(idleFrames)) {
            glDeleteTextures(1, &it->second.name);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

} // namespace engine::platform
