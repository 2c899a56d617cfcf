/*
 * Copies a render target into a pixel buffer on the GPU and hands the bytes to a callback some
 * frames later. request() queues the buffer with a fence and the current frame number; poll()
 * takes finished entries out of the queue, maps their buffers and runs the callbacks. Emptied
 * buffers pass through release() to a short list of spares, where request() looks for one of
 * exactly the byte size it needs.
 */
#include "engine/platform/AsyncReadback.h"

#include <algorithm>
#include <exception>

#include "engine/platform/RenderTarget.h"
#include "engine/services/Log.h"

namespace engine::platform {

AsyncReadback::~AsyncReadback()
{
    for (Request& request : requests_) {
        if (request.fence != nullptr)
            glDeleteSync(request.fence);
        glDeleteBuffers(1, &request.buffer);
    }
    for (Spare& spare : spares_)
        glDeleteBuffers(1, &spare.buffer);
}

void AsyncReadback::release(Request& request)
{
    if (request.fence != nullptr)
        glDeleteSync(request.fence);
    request.fence = nullptr;
    // The oldest spare goes first, so the list never outgrows kSpares.
    if (spares_.size() >= kSpares) {
        glDeleteBuffers(1, &spares_.front().buffer);
        spares_.erase(spares_.begin());
    }
    spares_.push_back(Spare{request.buffer, static_cast<GLsizeiptr>(request.width) * request.height * 4});
    request.buffer = 0;
}

void AsyncReadback::request(const RenderTarget& target, Callback done)
{
    Request request;
    request.width = target.width();
    request.height = target.height();
    request.frame = frame_;
    request.done = std::move(done);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(request.width) * request.height * 4;
    const auto spare = std::find_if(spares_.begin(), spares_.end(), [&](const Spare& s) { return s.bytes == bytes; });
    if (spare != spares_.end()) {
        request.buffer = spare->buffer;
        spares_.erase(spare);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, request.buffer);
    } else {
        glGenBuffers(1, &request.buffer);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, request.buffer);
        glBufferData(GL_PIXEL_PACK_BUFFER, bytes, nullptr, GL_STREAM_READ);
    }
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // With a pack buffer bound, the last argument is a byte offset into it, so null means its
    // start.
    glReadPixels(0, 0, request.width, request.height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    request.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // poll() waits without a flush flag, so the fence must be sent to the GPU here or it might
    // never signal.
    glFlush();
    requests_.push_back(std::move(request));
}

void AsyncReadback::poll()
{
    std::vector<Request> finished;
    for (auto it = requests_.begin(); it != requests_.end();) {
        // A failed wait also counts as ready, so a request cannot stay queued for good.
        bool ready = it->frame < frame_ &&
                     glClientWaitSync(it->fence, 0, 0) != GL_TIMEOUT_EXPIRED;
        if (ready) {
            finished.push_back(std::move(*it));
            it = requests_.erase(it);
        } else {
            ++it;
        }
    }
    // Raised after the scan: a request of frame 5 is passed over by the poll that sees 5 and can
    // finish in the one that sees 6.
    ++frame_;

    // The finished entries were moved out first, so a callback may call request() without
    // upsetting this loop.
    for (Request& request : finished) {
        const std::size_t bytes = static_cast<std::size_t>(request.width) * request.height * 4;
        std::vector<std::uint8_t> pixels;
        glBindBuffer(GL_PIXEL_PACK_BUFFER, request.buffer);
        if (const void* mapped =
                glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT)) {
            // Copied in one pass, without filling the vector first.
            const auto* first = static_cast<const std::uint8_t*>(mapped);
            pixels.assign(first, first + bytes);
            glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
        } else {
            Log::error("read-back: the pixel buffer cannot be mapped; delivering an empty image");
        }
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        // Released before the callback, which can then reuse this buffer for a request of the same
        // size.
        release(request);
        try {
            request.done(std::move(pixels), request.width, request.height);
        } catch (const std::exception& e) {
            Log::error(std::string("read-back: callback failed: ") + e.what());
        } catch (...) {
            Log::error("read-back: callback failed with an unknown exception");
        }
    }
}

} // namespace engine::platform
