/*
 * Walks a DrawList in order and gathers its 2D triangles in one vertex vector until something
 * forces a draw. Quads and glyphs claim a texture slot and append vertices; a mask, camera, mesh
 * or overlay command, a ninth texture or the end of the list flushes them, so everything lands on
 * the target in list order. Meshes are drawn at once with the latest camera, from GPU buffers
 * cached by mesh id. The frame counter that endFrame advances decides when those buffers have been
 * idle long enough to be freed.
 */
#include "engine/platform/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/MeshData.h"

namespace engine::platform {

namespace {

// Maps pixels with the origin at the bottom left to clip space: on a target 800 wide, x = 200
// gives 200 / 800 * 2 - 1 = -0.5. The same origin lets mask boxes go to glScissor unflipped.
const char* flatVertex = R"(#version 330 core
uniform vec2 uScreen;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in int aSlot;
out vec2 vUv;
out vec4 vColor;
flat out int vSlot;
void main() {
    vUv = aUv;
    vColor = aColor;
    vSlot = aSlot;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The array size, the branches in texel() and maxSlots must change together; the last return
// serves slot 7.
const char* flatFragment = R"(#version 330 core
uniform sampler2D uTextures[8];
in vec2 vUv;
in vec4 vColor;
flat in int vSlot;
out vec4 fragColor;
vec4 texel() {
    // Sampler arrays take only constant indices in GLSL 3.30.
    if (vSlot == 0) return texture(uTextures[0], vUv);
    if (vSlot == 1) return texture(uTextures[1], vUv);
    if (vSlot == 2) return texture(uTextures[2], vUv);
    if (vSlot == 3) return texture(uTextures[3], vUv);
    if (vSlot == 4) return texture(uTextures[4], vUv);
    if (vSlot == 5) return texture(uTextures[5], vUv);
    if (vSlot == 6) return texture(uTextures[6], vUv);
    return texture(uTextures[7], vUv);
}
void main() {
    fragColor = texel() * vColor;
}
)";

// The same for a batch of a single texture, without the per-fragment choice.
const char* singleFragment = R"(#version 330 core
uniform sampler2D uTextures[8];
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTextures[0], vUv) * vColor;
}
)";

const char* litVertex = R"(#version 330 core
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Light runs from 0.35 for a face edge-on to the light up to 1.0 for one square to it; at 60
// degrees the dot product is 0.5, giving 0.35 + 0.65 * 0.5 = 0.675.
const char* litFragment = R"(#version 330 core
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uLight;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec3 normal = normalize(vNormal);
    // Two-sided: a face seen from behind is lit like its front.
    float diffuse = abs(dot(normal, -uLight));
    vec4 base = texture(uTexture, vUv) * uColor;
    fragColor = vec4(base.rgb * (0.35 + 0.65 * diffuse), base.a);
}
)";

constexpr std::uint64_t meshIdleFrames = 300;

// Describes vertex attribute `index` of the bound vertex array and buffer.
void attribute(GLuint index, GLint count, GLenum type, GLsizei stride, std::size_t offset, bool normalized = false)
{
    glEnableVertexAttribArray(index);
    // The last argument is a byte offset into the bound GL_ARRAY_BUFFER, which the GL signature
    // takes as a pointer.
    glVertexAttribPointer(index, count, type, normalized ? GL_TRUE : GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

// Leaves the names in the caller's variables, so the entry that holds them must be dropped
// afterwards. GL ignores names that are 0.
void release(GLuint& vao, GLuint& vbo, GLuint& ebo)
{
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
}

} // namespace

// Both 2D programs share flatVertex, so the one vertex array described here serves either of them.
GlRenderer::GlRenderer(GlyphAtlas& glyphs)
    : glyphs_(glyphs), flat_(flatVertex, flatFragment), single_(flatVertex, singleFragment), lit_(litVertex, litFragment)
{
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    attribute(0, 2, GL_FLOAT, sizeof(Vertex2D), offsetof(Vertex2D, position));
    attribute(1, 2, GL_FLOAT, sizeof(Vertex2D), offsetof(Vertex2D, uv));
    attribute(2, 4, GL_UNSIGNED_BYTE, sizeof(Vertex2D), offsetof(Vertex2D, color), true);
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 1, GL_UNSIGNED_BYTE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, slot)));
    glBindVertexArray(0);
}

GlRenderer::~GlRenderer()
{
    // GpuMesh has no destructor of its own, so its GL names have to be deleted by hand.
    for (auto& [id, mesh] : meshes_)
        release(mesh.vao, mesh.vbo, mesh.ebo);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GlRenderer::clear(glm::vec4 color)
{
    // glClear obeys both the scissor and the depth mask, so a leftover of either would leave part
    // of the target uncleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(color.r, color.g, color.b, color.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Call this before noting where the new vertices start: with eight textures pending, a ninth draws
// and empties the batch, and the new texture gets slot 0.
int GlRenderer::slotFor(GLuint texture)
{
    for (int i = 0; i < slotCount_; ++i)
        if (slots_[i] == texture)
            return i;
    if (slotCount_ == maxSlots)
        flush();
    slots_[slotCount_] = texture;
    return slotCount_++;
}

void GlRenderer::markSlot(std::size_t from, int slot)
{
    for (std::size_t i = from; i < vertices_.size(); ++i)
        vertices_[i].slot = static_cast<std::uint8_t>(slot);
}

void GlRenderer::flush()
{
    // A claimed slot may have received no vertices; forgetting it here keeps the next batch from
    // starting with a stale texture.
    if (vertices_.empty()) {
        slotCount_ = 0;
        return;
    }
    // Choosing among eight samplers costs every fragment; most batches need one.
    const ShaderProgram& program = slotCount_ == 1 ? single_ : flat_;
    program.use();
    glUniform2f(program.uniform("uScreen"), static_cast<float>(width_), static_cast<float>(height_));
    static const GLint units[maxSlots] = {0, 1, 2, 3, 4, 5, 6, 7};
    glUniform1iv(program.uniform("uTextures"), maxSlots, units);
    // Units past the batch's last texture repeat the first one, so each of the eight samplers has
    // a texture of this batch bound.
    for (int i = 0; i < maxSlots; ++i) {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, i < slotCount_ ? slots_[i] : slots_[0]);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Respecifying the whole buffer lets the driver hand out new storage instead of waiting for an
    // earlier draw that still reads the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex2D)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    stats_.drawCalls += 1;
    stats_.triangles2D += static_cast<int>(vertices_.size() / 3);
    vertices_.clear();
    slotCount_ = 0;
}

// The comparisons are strict, so a box that only touches the clip edge counts as outside.
bool GlRenderer::visible(glm::vec2 low, glm::vec2 high) const
{
    glm::vec4 clip(0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_));
    if (!scissors_.empty())
        clip = glm::vec4(scissors_.back());
    return high.x > clip.x && high.y > clip.y && low.x < clip.x + clip.z && low.y < clip.y + clip.w;
}

void GlRenderer::applyScissor()
{
    if (scissors_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const glm::ivec4& box = scissors_.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.z, box.w);
}

GlRenderer::GpuMesh& GlRenderer::upload(const MeshData& mesh)
{
    GpuMesh& gpu = meshes_[mesh.id()];
    // Set before the early return, so that a mesh drawn from the cache without an upload also
    // counts as used.
    gpu.lastUsed = frame_;
    // The vao test is needed besides the version: a new entry starts at version 0, which alone
    // could pass for an up-to-date copy.
    if (gpu.vao != 0 && gpu.version == mesh.version())
        return gpu;
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be made while gpu.vao is bound; drawMesh
    // then binds only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    attribute(0, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, position));
    attribute(1, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    attribute(2, 2, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    gpu.version = mesh.version();
    return gpu;
}

void GlRenderer::drawMesh(const MeshCommand& command)
{
    if (!command.mesh || command.mesh->indices.empty())
        return;
    GpuMesh& gpu = upload(*command.mesh);
    lit_.use();
    glm::mat4 viewProjection = projection_ * view_;
    // The inverse transpose keeps normals perpendicular to stretched surfaces: a model scaled by
    // (2, 1, 1) scales its normals by (0.5, 1, 1). The shader normalizes the length.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(command.model)));
    glUniformMatrix4fv(lit_.uniform("uModel"), 1, GL_FALSE, glm::value_ptr(command.model));
    glUniformMatrix4fv(lit_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix3fv(lit_.uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(lit_.uniform("uColor"), 1, glm::value_ptr(command.color));
    glUniform3fv(lit_.uniform("uLight"), 1, glm::value_ptr(light_));
    glUniform1i(lit_.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.get(command.texture));
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    stats_.drawCalls += 1;
    stats_.triangles3D += gpu.indexCount / 3;
}

void GlRenderer::render(const DrawList& list, int width, int height)
{
    stats_ = Stats{};
    // At least 1, because flatVertex divides by the target size.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    scissors_.clear();
    slotCount_ = 0;
    vertices_.clear();

    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage accumulates: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    for (const DrawCommand& command : list.commands()) {
        if (const auto* quad = std::get_if<QuadCommand>(&command)) {
            // The corners may come in any order or be rotated, so the test uses the box around all
            // four.
            glm::vec2 low = glm::min(glm::min(quad->corners[0], quad->corners[1]), glm::min(quad->corners[2], quad->corners[3]));
            glm::vec2 high = glm::max(glm::max(quad->corners[0], quad->corners[1]), glm::max(quad->corners[2], quad->corners[3]));
            if (!visible(low, high))
                continue;
            int slot = slotFor(textures_.get(quad->texture));
            // Taken after slotFor, whose flush may have emptied the vector; an earlier index would
            // leave the new vertices unmarked.
            std::size_t from = vertices_.size();
            QuadTessellator::append(*quad, vertices_);
            markSlot(from, slot);
        } else if (const auto* run = std::get_if<GlyphRunCommand>(&command)) {
            placed_.clear();
            glyphs_.layout(*run, placed_);
            for (const GlyphAtlas::PlacedGlyph& glyph : placed_) {
                if (!visible(glyph.min, glyph.max))
                    continue;
                int slot = slotFor(textures_.get(glyphs_.page(glyph.page)));
                std::size_t from = vertices_.size();
                QuadTessellator::appendRect(glyph.min, glyph.max, glyph.uv, run->color, vertices_);
                markSlot(from, slot);
            }
        } else if (const auto* mask = std::get_if<PushMaskCommand>(&command)) {
            // Pending triangles belong to the previous mask and must be drawn before the scissor
            // changes.
            flush();
            // Rounds outwards to whole pixels and holds edges, not sizes, until the push below. A
            // mask from (10.5, 20) to (100.2, 80) becomes edges 10, 20, 101, 80; inside an outer
            // box at (50, 0) of size 200 x 50 it is cut to 50, 20, 101, 50 and stored as 50, 20,
            // 51, 30. Masks that do not overlap give size 0, which hides everything.
            glm::ivec4 box(static_cast<int>(std::floor(mask->min.x)), static_cast<int>(std::floor(mask->min.y)),
                           static_cast<int>(std::ceil(mask->max.x)), static_cast<int>(std::ceil(mask->max.y)));
            if (!scissors_.empty()) {
                const glm::ivec4& outer = scissors_.back();
                box = {std::max(box.x, outer.x), std::max(box.y, outer.y), std::min(box.z, outer.x + outer.z),
                       std::min(box.w, outer.y + outer.w)};
            }
            scissors_.push_back({box.x, box.y, std::max(0, box.z - box.x), std::max(0, box.w - box.y)});
            applyScissor();
        } else if (std::holds_alternative<PopMaskCommand>(command)) {
            flush();
            if (!scissors_.empty())
                scissors_.pop_back();
            applyScissor();
        } else if (const auto* camera = std::get_if<CameraCommand>(&command)) {
            flush();
            glm::ivec4 viewport = camera->viewport;
            if (viewport.z <= 0 || viewport.w <= 0)
                viewport = {0, 0, width_, height_};
            glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
            // The viewport does not limit glClear, so the scissor confines the clear to the
            // camera's rectangle.
            glEnable(GL_SCISSOR_TEST);
            glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
            GLbitfield clear = 0;
            if (camera->clearColor) {
                glClearColor(camera->background.r, camera->background.g, camera->background.b, camera->background.a);
                clear |= GL_COLOR_BUFFER_BIT;
            }
            if (camera->clearDepth) {
                glDepthMask(GL_TRUE);
                clear |= GL_DEPTH_BUFFER_BIT;
            }
            if (clear != 0)
                glClear(clear);
            glDisable(GL_SCISSOR_TEST);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            view_ = camera->view;
            projection_ = camera->projection;
            float length = glm::length(camera->lightDirection);
            // A zero direction cannot be normalized and falls back to -z. Unit length keeps the
            // shader's diffuse term within 0 to 1.
            light_ = length > 0.0f ? camera->lightDirection / length : glm::vec3(0.0f, 0.0f, -1.0f);
        } else if (const auto* mesh = std::get_if<MeshCommand>(&command)) {
            flush();
            drawMesh(*mesh);
        } else if (std::holds_alternative<OverlayCommand>(command)) {
            // Returns from a camera's state to the 2D one: no depth test, the full viewport that
            // flatVertex's pixel mapping assumes, and the mask that the camera switched off.
            flush();
            glDisable(GL_DEPTH_TEST);
            glViewport(0, 0, width_, height_);
            applyScissor();
        }
    }
    flush();
    scissors_.clear();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
}

void GlRenderer::endFrame()
{
    textures_.endFrame();
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // A mesh last drawn in frame 10 is freed at the end of frame 311, the first with a
        // difference above 300. lastUsed is only ever copied from frame_, so the unsigned
        // subtraction cannot wrap.
        if (frame_ - it->second.lastUsed > meshIdleFrames) {
            release(it->second.vao, it->second.vbo, it->second.ebo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

} // namespace engine::platform
