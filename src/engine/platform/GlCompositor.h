#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/AsyncReadback.h"
#include "engine/platform/GlApi.h"
#include "engine/render/Compositor.h"

namespace engine {
class Engine;
namespace detail {
struct Anchor;
}
}

namespace engine::platform {

class RenderTarget;
class ShaderProgram;

// The window's compositor: each call draws its step with a shader into a
// render target on the main thread, in the call, and reads the result back
// asynchronously once the drawing is done; the end-of-frame hook starts
// those read-backs and hands finished ones, as new textures with their CPU
// copy, to their continuations (never in the frame of the call). The shaders follow CompositorPixels' rules: texels picked in
// integer arithmetic, blends rounded as there, bilinear samples at texel
// centres clamped to the edge. The two results delivered last keep their
// GPU copy while nobody changes them, so a painting's second step reads its
// first step's result without uploading it again; targets and upload
// textures are reused across calls (up to kSpareBytes of spares).
//
// Needs the window's GL context for its whole life; the GL state that the
// scene renderer relies on is restored after each call. Throws
// std::runtime_error when a shader does not build.
class GlCompositor : public Compositor {
public:
    explicit GlCompositor(Engine& engine);
    ~GlCompositor() override;
    GlCompositor(const GlCompositor&) = delete;
    GlCompositor& operator=(const GlCompositor&) = delete;

    void combinePattern(const Object& owner, const std::string& channel, const std::shared_ptr<Texture>& base,
                        const std::shared_ptr<Texture>& mask, const std::shared_ptr<Texture>& pattern, float uOffset,
                        float vOffset, Result then) override;
    void stampStickers(const Object& owner, const std::string& channel, const std::shared_ptr<Texture>& weapon,
                       const std::vector<StickerPlacement>& placements,
                       const std::array<std::shared_ptr<Texture>, 4>& pictures, Result then) override;
    void blur(const Object& owner, const std::string& channel, const std::shared_ptr<Texture>& source, float blurSize,
              Result then) override;

    // Ends a frame: delivers the finished read-backs and starts those of the
    // calls whose drawing is done (the engine's hook calls it).
    void poll();
    std::size_t pending() const { return drawing_.size() + readback_.pending(); }

private:
    class StateGuard;
    class Inputs;

    // A delivered result and the render target it was read from, so that a
    // later call taking the unchanged result reads it without an upload.
    struct Kept {
        std::weak_ptr<Texture> texture;
        std::uint64_t version = 0;
        std::shared_ptr<RenderTarget> target;
    };
    static constexpr std::size_t kKeptResults = 2;
    // Spare targets kept for later calls, oldest dropped first.
    static constexpr std::size_t kSpareBytes = std::size_t(64) << 20;

    // A call drawn into `target`, waiting for the GPU to finish the drawing
    // before its read-back starts (so the read-back never waits for it).
    struct Job {
        GLsync drawn = nullptr;
        std::shared_ptr<RenderTarget> target;
        std::tuple<std::uint64_t, std::string> key;
        std::uint64_t ticket = 0;
        std::weak_ptr<detail::Anchor> anchor;
        Result then;
    };

    // Reads `target` back once drawn and continues with `then` unless the
    // owner is gone or a newer call of the owner and channel came since.
    void deliver(const Object& owner, const std::string& channel, std::shared_ptr<RenderTarget> target, Result then);
    // False when the job's owner is gone or a newer call superseded it
    // (forgetting the channel's latest call when the owner is gone).
    bool wanted(const Job& job);
    // Starts the read-backs of the jobs whose drawing is done, dropping the
    // unwanted ones.
    void readFinishedDrawings();
    void drawFullScreen();
    // The GL texture that holds `texture`'s pixels when it is a kept result
    // not changed since; 0 otherwise.
    GLuint keptCopy(const Texture& texture) const;
    // A colour-only target of that size: a spare one, else a new one.
    std::shared_ptr<RenderTarget> acquire(int width, int height);
    // Keeps `target` as a spare (the oldest spares go past kSpareBytes).
    void recycle(std::shared_ptr<RenderTarget> target);

    Engine& engine_;
    int hook_ = 0;
    GLuint vertexArray_ = 0;
    GLuint quadArray_ = 0;
    GLuint quadBuffer_ = 0;
    std::unique_ptr<ShaderProgram> pattern_;
    std::unique_ptr<ShaderProgram> stamp_;
    std::unique_ptr<ShaderProgram> blur_;
    AsyncReadback readback_;
    std::uint64_t nextTicket_ = 1;
    std::map<std::tuple<std::uint64_t, std::string>, std::uint64_t> latest_;
    std::vector<Job> drawing_;
    std::vector<Kept> kept_;
    std::vector<std::shared_ptr<RenderTarget>> spares_;
};

} // namespace engine::platform
