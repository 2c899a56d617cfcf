#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class MeshData;
}

namespace engine::platform {

// A CPU image for one frame's drawing: RGBA8, rows bottom-up. `key` names the
// image for the renderer's GPU cache (unique per image object, never reused);
// `version` changes whenever the pixels change, which makes the renderer
// upload again. `pixels` is borrowed and must stay valid until the draw list
// has been rendered. A key of 0 means "no texture" (plain white).
struct TextureRef {
    std::uint64_t key = 0;
    std::uint64_t version = 0;
    int width = 0;
    int height = 0;
    const std::uint8_t* pixels = nullptr;
    bool smooth = true;
};

// How a quad spreads its texture over its rectangle.
enum class QuadMode { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A textured, tinted quadrilateral in screen pixels (origin bottom-left, y up).
// corners: bottom-left, top-left, top-right, bottom-right.
struct QuadCommand {
    TextureRef texture;
    std::array<glm::vec2, 4> corners{};
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};   // u0, v0, u1, v1 of the sprite
    glm::vec4 color{1.0f};
    QuadMode mode = QuadMode::Simple;
    // Sliced and Tiled: the sprite's borders in texture pixels (left, bottom,
    // right, top), drawn at `borderScale` screen pixels per texture pixel.
    // Sliced stretches the middle; Tiled repeats it at that same scale.
    glm::vec4 border{0.0f};
    float borderScale = 1.0f;
    // Filled: the shown part. Horizontal/Vertical origin 0 fills from the
    // left/bottom, 1 from the right/top; Radial360 starts at the top (origin
    // ignored) and turns clockwise when `fillClockwise`.
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
};

// One line of text in one colour. `origin` is the start of the baseline in
// screen pixels; `scale` multiplies the glyph size (a canvas scale factor).
// `font` is a font file; empty means the default DejaVu Sans.
struct GlyphRunCommand {
    std::string text;              // UTF-8
    std::string font;
    int pixelSize = 16;
    float scale = 1.0f;
    glm::vec2 origin{0.0f};
    glm::vec4 color{1.0f};
};

// Clips what follows to a screen rectangle (intersected with the enclosing
// masks) until the matching pop.
struct PushMaskCommand {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};
struct PopMaskCommand {};

// Starts a 3D pass: viewport in screen pixels, optional clears, and the
// matrices every following mesh uses until the next camera.
struct CameraCommand {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::ivec4 viewport{0, 0, 0, 0};  // x, y, width, height; 0 size = whole target
    bool clearColor = true;
    bool clearDepth = true;
    glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec3 lightDirection{-0.3f, -0.6f, -0.7f};
};

// A mesh with one texture, lit by the current camera's light. The mesh is
// shared; the renderer caches its GPU copy by the mesh's id and version.
struct MeshCommand {
    std::shared_ptr<const MeshData> mesh;
    TextureRef texture;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
};

// Back to 2D drawing over the whole target, depth off.
struct OverlayCommand {};

using DrawCommand = std::variant<QuadCommand, GlyphRunCommand, PushMaskCommand, PopMaskCommand,
                                 CameraCommand, MeshCommand, OverlayCommand>;

// What one frame draws, in order, independent of the graphics API. Built by
// the scene adapter (or a test), consumed by a renderer, then cleared.
class DrawList {
public:
    void add(DrawCommand command) { commands_.push_back(std::move(command)); }
    // A simple axis-aligned quad from min to max.
    void addRect(const TextureRef& texture, glm::vec2 min, glm::vec2 max, glm::vec4 color = glm::vec4(1.0f));
    void clear() { commands_.clear(); }
    bool empty() const { return commands_.empty(); }
    const std::vector<DrawCommand>& commands() const { return commands_; }

private:
    std::vector<DrawCommand> commands_;
};

} // namespace engine::platform
