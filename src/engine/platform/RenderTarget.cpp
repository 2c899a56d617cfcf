/*
 * Builds a framebuffer around a colour texture and an optional depth-stencil buffer, and owns all
 * three GL objects. Construction ends with the window's framebuffer bound, whatever was bound
 * before, so a caller has to bind the target before drawing into it.
 */
#include "engine/platform/RenderTarget.h"

#include <stdexcept>
#include <string>

namespace engine::platform {

RenderTarget::RenderTarget(int width, int height, Attachments attachments) : width_(width), height_(height)
{
    if (width <= 0 || height <= 0)
        throw std::runtime_error("render target size must be positive, not " + std::to_string(width) + "x" +
                                 std::to_string(height));
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    // A null pointer only allocates storage; the contents are undefined until something is drawn
    // or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    if (attachments == Attachments::ColourAndDepth) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    }

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    // depth_ stays 0 for a colour-only target, so nothing is attached.
    if (depth_ != 0)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The destructor does not run when a constructor throws, so the objects are released here.
    // Deleting name 0 is ignored, which covers a missing depth buffer.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &depth_);
        glDeleteTextures(1, &color_);
        throw std::runtime_error("render target framebuffer is incomplete (status " + std::to_string(status) + ")");
    }
}

RenderTarget::~RenderTarget()
{
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &color_);
}

void RenderTarget::bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

void RenderTarget::bindDefault(int width, int height)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

std::vector<std::uint8_t> RenderTarget::readPixels() const
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
    GLint previous = 0;
    // Only the read binding is changed and put back, so a readback in the middle of a pass leaves
    // the drawing target alone.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    return pixels;
}

} // namespace engine::platform
