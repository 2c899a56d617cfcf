#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/GlApi.h"

namespace engine::platform {

class RenderTarget;

// Reads render targets back without stalling: request() copies the pixels
// into a pixel buffer and sets a fence; poll(), called once per frame on the
// main thread, hands finished copies to their callbacks. A request never
// completes in the frame that made it. Two emptied pixel buffers are kept
// for the next requests of their size. Needs a current GL context for its
// whole life; pending requests are dropped (callbacks not called) on
// destruction. Not copyable.
class AsyncReadback {
public:
    // RGBA8 pixels, rows bottom-up, with the size they were read at.
    using Callback = std::function<void(std::vector<std::uint8_t> pixels, int width, int height)>;

    AsyncReadback() = default;
    ~AsyncReadback();
    AsyncReadback(const AsyncReadback&) = delete;
    AsyncReadback& operator=(const AsyncReadback&) = delete;

    // Starts reading `target` as it is now. The target may be destroyed
    // afterwards; the copy does not depend on it.
    void request(const RenderTarget& target, Callback done);

    // Ends the current frame: completes every request from an earlier frame
    // whose fence has signalled. An exception from a callback is logged and
    // the other callbacks still run.
    void poll();

    std::size_t pending() const { return requests_.size(); }

private:
    struct Request {
        GLuint buffer = 0;
        GLsync fence = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t frame = 0;
        Callback done;
    };

    // Deletes the fence; keeps the buffer as a spare or deletes it.
    void release(Request& request);

    struct Spare {
        GLuint buffer = 0;
        GLsizeiptr bytes = 0;
    };
    static constexpr std::size_t kSpares = 2;

    std::vector<Request> requests_;
    std::vector<Spare> spares_;
    std::uint64_t frame_ = 0;
};

} // namespace engine::platform
