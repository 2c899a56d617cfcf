#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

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

class ShaderProgram;

// The window's compositor: each call draws its step with a shader into a
// render target on the main thread, in the call, and reads the result back
// asynchronously; the end-of-frame hook hands finished read-backs, as new
// textures with their CPU copy, to their continuations (never in the frame
// of the call). The shaders follow CompositorPixels' rules: texels picked in
// integer arithmetic, blends rounded as there, bilinear samples at texel
// centres clamped to the edge.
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

    // Ends a frame: delivers the finished read-backs (the engine's hook calls it).
    void poll();
    std::size_t pending() const { return readback_.pending(); }

private:
    class StateGuard;

    // Reads `target` back and continues with `then` unless the owner is gone
    // or a newer call of the owner and channel came since.
    void deliver(const Object& owner, const std::string& channel, const class RenderTarget& target, Result then);
    void drawFullScreen();

    Engine& engine_;
    int hook_ = 0;
    GLuint vertexArray_ = 0;
    std::unique_ptr<ShaderProgram> pattern_;
    std::unique_ptr<ShaderProgram> stamp_;
    std::unique_ptr<ShaderProgram> blur_;
    AsyncReadback readback_;
    std::uint64_t nextTicket_ = 1;
    std::map<std::tuple<std::uint64_t, std::string>, std::uint64_t> latest_;
};

} // namespace engine::platform
