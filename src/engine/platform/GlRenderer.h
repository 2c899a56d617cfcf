#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/DrawList.h"
#include "engine/platform/GlApi.h"
#include "engine/platform/GlyphAtlas.h"
#include "engine/platform/QuadTessellator.h"
#include "engine/platform/ShaderProgram.h"
#include "engine/platform/TextureCache.h"

namespace engine::platform {

// Draws a DrawList with OpenGL 3.3 core into whatever framebuffer is bound:
// 2D quads and glyph runs batched (up to eight textures a draw call) under a scissor stack, meshes
// with depth and one directional light per camera. Textures and meshes are
// uploaded on first use and when their version changes. Needs a current GL
// context for its whole life; the constructor throws std::runtime_error when
// the shaders do not build. Not copyable.
class GlRenderer {
public:
    // `glyphs` is borrowed and must outlive the renderer.
    explicit GlRenderer(GlyphAtlas& glyphs);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Clears the bound target (colour and depth).
    void clear(glm::vec4 color);

    // Draws `list` over a target of `width` x `height` pixels. Unbalanced mask
    // pops are ignored; masks still open at the end are closed.
    void render(const DrawList& list, int width, int height);

    // Frees GPU copies not drawn for a while; call once per frame.
    void endFrame();

    struct Stats {
        int drawCalls = 0;
        int triangles2D = 0;
        int triangles3D = 0;
    };
    // Counts of the last render() call.
    const Stats& stats() const { return stats_; }
    const TextureCache& textures() const { return textures_; }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
    };

    static constexpr int maxSlots = 8;

    void flush();
    // The batch's texture unit for `texture`; draws the batch first when all
    // units are taken.
    int slotFor(GLuint texture);
    void markSlot(std::size_t from, int slot);
    void applyScissor();
    // False when a box lies wholly outside the current mask or the target,
    // so that scrolled-away elements cost nothing.
    bool visible(glm::vec2 low, glm::vec2 high) const;
    void drawMesh(const MeshCommand& mesh);
    GpuMesh& upload(const MeshData& mesh);

    GlyphAtlas& glyphs_;
    TextureCache textures_;
    ShaderProgram flat_;
    ShaderProgram single_;
    ShaderProgram lit_;
    GLuint vao_ = 0, vbo_ = 0;

    std::vector<Vertex2D> vertices_;
    std::vector<GlyphAtlas::PlacedGlyph> placed_;
    // Textures of the pending batch, one per unit: a batch mixes up to eight
    // textures (pictures and glyph pages) in one draw call.
    GLuint slots_[maxSlots] = {};
    int slotCount_ = 0;
    std::vector<glm::ivec4> scissors_;
    int width_ = 0, height_ = 0;

    glm::mat4 view_{1.0f}, projection_{1.0f};
    glm::vec3 light_{0.0f, 0.0f, -1.0f};
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::uint64_t frame_ = 0;
    Stats stats_;
};

} // namespace engine::platform
