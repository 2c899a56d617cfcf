#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/DrawList.h"
#include "engine/platform/GlApi.h"

namespace engine::platform {

// An offscreen colour (RGBA8) and depth target that a renderer can draw into,
// read back, or draw from as a texture. Needs a current GL context for its
// whole life; throws std::runtime_error when the framebuffer is incomplete
// or the size is not positive. Not copyable.
class RenderTarget {
public:
    // Image passes that need no depth test save the depth buffer's memory.
    enum class Attachments { ColourAndDepth, ColourOnly };

    RenderTarget(int width, int height, Attachments attachments = Attachments::ColourAndDepth);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    GLuint framebuffer() const { return framebuffer_; }
    GLuint colorTexture() const { return color_; }

    // Makes this the drawing target with a viewport over all of it.
    void bind() const;
    // Back to the window's framebuffer.
    static void bindDefault(int width, int height);

    // The pixels now, RGBA8, rows bottom-up (waits for the GPU).
    std::vector<std::uint8_t> readPixels() const;

private:
    int width_;
    int height_;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
};

} // namespace engine::platform
