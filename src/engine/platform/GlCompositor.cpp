/*
 * Draws into off-screen targets: a pattern over the masked parts of a base, up to four turned
 * pictures over a weapon texture, or a nine-tap blur. A call acquires a target, draws under a
 * StateGuard and hands the target to deliver(), which queues it behind a fence. At the end of the
 * frame poll() lets finished read-backs reach their callbacks, then starts reading the targets
 * whose drawing is done. Targets move between the spares, the queued jobs and the results kept on
 * the GPU, so a later call can use a recent result as input without uploading it.
 */
#include "engine/platform/GlCompositor.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/RenderTarget.h"
#include "engine/platform/ShaderProgram.h"
#include "engine/render/CompositorPixels.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Texture.h"

namespace engine::platform {

namespace {

// One oversized triangle made from the vertex number alone: vertices 0, 1 and 2 land at (-1,-1),
// (3,-1) and (-1,3), which covers the whole viewport without a vertex buffer.
const char* const kVertex = R"(#version 330 core
void main()
{
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Rectangles given in target pixels.
const char* const kQuadVertex = R"(#version 330 core
layout(location = 0) in vec2 corner;
uniform vec2 targetSize;
void main()
{
    gl_Position = vec4(corner / targetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shared helpers: bytes in and out, the exact blend, bilinear samples.
const char* const kCommon = R"(#version 330 core
out vec4 color;
ivec4 bytes(vec4 v) { return ivec4(floor(v * 255.0 + 0.5)); }
vec4 unit(ivec4 b) { return vec4(b) / 255.0; }
int blendChannel(int base, int top, int alpha)
{
    int scaled = (top - base) * alpha;
    return base + (scaled >= 0 ? (2 * scaled + 255) / 510 : -((-2 * scaled + 255) / 510));
}
ivec4 blend(ivec4 base, ivec4 top)
{
    return ivec4(blendChannel(base.r, top.r, top.a), blendChannel(base.g, top.g, top.a),
                 blendChannel(base.b, top.b, top.a), blendChannel(base.a, top.a, top.a));
}
vec4 bilinear(sampler2D image, vec2 at)
{
    ivec2 size = textureSize(image, 0);
    at = clamp(at, vec2(0.0), vec2(size - 1));
    ivec2 p0 = ivec2(floor(at));
    ivec2 p1 = min(p0 + 1, size - 1);
    vec2 f = at - vec2(p0);
    vec4 a = texelFetch(image, p0, 0) * 255.0;
    vec4 b = texelFetch(image, ivec2(p1.x, p0.y), 0) * 255.0;
    vec4 c = texelFetch(image, ivec2(p0.x, p1.y), 0) * 255.0;
    vec4 d = texelFetch(image, p1, 0) * 255.0;
    vec4 bottom = a + (b - a) * f.x;
    vec4 top = c + (d - c) * f.x;
    return bottom + (top - bottom) * f.y;
}
)";

// Drawn only over the rectangles of the base whose mask texel is set, onto
// the base, with the blend of the pattern texel over it left to the blender
// (the same rounded blend within one step). The pattern texel of each column
// and row comes from two lookups filled on the CPU with CompositorPixels'
// own integer rules (integer division in a shader is slow on software
// rasterisers and would differ in rounding).
const char* const kPattern = R"(
uniform sampler2D pattern;
uniform isampler2D columns;
uniform isampler2D rows;
void main()
{
    ivec2 xy = ivec2(gl_FragCoord.xy);
    color = texelFetch(pattern, ivec2(texelFetch(columns, ivec2(xy.x, 0), 0).r, texelFetch(rows, ivec2(xy.y, 0), 0).r), 0);
}
)";

// Works backwards from the target texel: it finds the place in the sticker's square, turns it back
// about the centre and looks up the picture there. With size 4 and a quarter turn (cos 0, sin 1),
// local texel (3,0) lies at (1.5,-1.5) from the centre and reads texel (0,0). The flips come after
// the turn back, so the picture is flipped first and then turned. The half-texel shifts line up
// texel centres when sizes differ: a picture 8 wide in a square of 4 is sampled at 2.5 for texel
// 1.
const char* const kStamp = R"(
uniform sampler2D weapon;
uniform sampler2D sticker0;
uniform sampler2D sticker1;
uniform sampler2D sticker2;
uniform sampler2D sticker3;
uniform int present[4];
uniform ivec2 corner[4];
uniform int size[4];
uniform int flipH[4];
uniform int flipV[4];
uniform vec2 turn[4];   // cos, sin of the angle
void stampOne(sampler2D picture, int i, ivec2 xy, inout ivec4 pixel)
{
    if (present[i] == 0)
        return;
    ivec2 local = xy - corner[i];
    int n = size[i];
    if (local.x < 0 || local.y < 0 || local.x >= n || local.y >= n)
        return;
    float c = float(n - 1) / 2.0;
    vec2 d = vec2(local) - vec2(c);
    vec2 s = roundEven(vec2(turn[i].x * d.x + turn[i].y * d.y + c, -turn[i].y * d.x + turn[i].x * d.y + c));
    if (s.x < 0.0 || s.y < 0.0 || s.x >= float(n) || s.y >= float(n))
        return;
    ivec2 t = ivec2(s);
    if (flipV[i] != 0)
        t.y = n - 1 - t.y;
    if (flipH[i] != 0)
        t.x = n - 1 - t.x;
    vec2 scale = vec2(textureSize(picture, 0)) / float(n);
    ivec4 top = ivec4(floor(bilinear(picture, (vec2(t) + 0.5) * scale - 0.5) + 0.5));
    if (top.a > 0)
        pixel = blend(pixel, top);
}
void main()
{
    ivec2 xy = ivec2(gl_FragCoord.xy);
    ivec4 pixel = bytes(texelFetch(weapon, xy, 0));
    stampOne(sticker0, 0, xy, pixel);
    stampOne(sticker1, 1, xy, pixel);
    stampOne(sticker2, 2, xy, pixel);
    stampOne(sticker3, 3, xy, pixel);
    color = unit(pixel);
}
)";

// One direction of the blur; `step` is the distance between taps in texels, so a step of 2 reaches
// 8 texels to either side. The weights add up to 1, which leaves flat areas unchanged, and
// bilinear() clamps positions, so the border texels repeat beyond the edge. The samples are in the
// range 0 to 255 and are rounded to whole bytes before the division.
const char* const kBlur = R"(
uniform sampler2D source;
uniform vec2 step;
const float weights[9] = float[](0.05, 0.09, 0.12, 0.15, 0.18, 0.15, 0.12, 0.09, 0.05);
void main()
{
    vec2 xy = floor(gl_FragCoord.xy);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 9; ++i)
        sum += weights[i] * bilinear(source, xy + step * float(i - 4));
    color = vec4(floor(sum + 0.5)) / 255.0;
}
)";

// Works on the texture bound to the active unit. The default minifying filter expects mipmaps, and
// integer textures cannot be filtered at all, so without nearest filtering the lookups would be
// incomplete and unreadable.
void setNearestClamped()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// A one-row integer texture of pattern texels.
GLuint uploadPicks(const std::vector<GLint>& picks)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R32I, static_cast<GLsizei>(picks.size()), 1, 0, GL_RED_INTEGER, GL_INT,
                 picks.data());
    // The texture stays bound to the active unit, where bindPicks() needs it; the caller owns the
    // name and must delete it.
    setNearestClamped();
    return name;
}

// Entry i is the pattern texel for column or row i of the base. The shader indexes the list by
// target pixel, so `span` must be the base's full side along that axis.
std::vector<GLint> patternPicks(int span, int patternSize, int step)
{
    std::vector<GLint> picks(static_cast<std::size_t>(span));
    for (int i = 0; i < span; ++i)
        picks[i] = CompositorPixels::patternTexel(i, step, span, patternSize);
    return picks;
}

// The first base texel of each mask texel along one axis (maskSize + 1
// entries, the last one `span`); a mask texel that no base texel takes has
// an empty range.
std::vector<int> maskTexelStarts(int span, int maskSize)
{
    // Starting every entry at `span` leaves mask texels past the last one taken with an empty
    // range and sets the closing entry.
    std::vector<int> starts(static_cast<std::size_t>(maskSize) + 1, span);
    int next = 0;
    // If base texels 0 and 1 take mask texel 0 and texels 2 and 3 take mask texel 1, the result is
    // 0, 2, 4. When a mask texel is skipped, the inner loop gives it the same start as the next
    // one, so its range is empty. This relies on maskTexel() never falling as i grows and staying
    // below maskSize.
    for (int i = 0; i < span; ++i)
        for (const int m = CompositorPixels::maskTexel(i, span, maskSize); next <= m; ++next)
            starts[next] = i;
    return starts;
}

// Two triangles per run of set texels in each mask row, as base rectangles
// in target pixels.
std::vector<GLfloat> maskedRectangles(const Texture& mask, int width, int height)
{
    const std::vector<int> columns = maskTexelStarts(width, mask.width());
    const std::vector<int> rows = maskTexelStarts(height, mask.height());
    const std::vector<std::uint8_t>& texels = mask.pixels();
    std::vector<GLfloat> corners;
    for (int my = 0; my < mask.height(); ++my) {
        const auto y0 = static_cast<GLfloat>(rows[my]), y1 = static_cast<GLfloat>(rows[my + 1]);
        // A mask finer than the base has rows that no base texel takes; they would give rectangles
        // without height.
        if (y1 <= y0)
            continue;
        const std::uint8_t* row = texels.data() + 4 * static_cast<std::size_t>(my) * mask.width();
        for (int mx = 0; mx < mask.width();) {
            // Only the first byte of the four decides, and 128 is the lowest value that counts as
            // set.
            if (row[4 * mx] < 128) {
                ++mx;
                continue;
            }
            const int first = mx;
            while (mx < mask.width() && row[4 * mx] >= 128)
                ++mx;
            // After the run, mx is the first texel past it and may equal the mask's width, which
            // is why the starts have one extra entry.
            const auto x0 = static_cast<GLfloat>(columns[first]), x1 = static_cast<GLfloat>(columns[mx]);
            // The two triangles share a diagonal. GL's fill rule gives a pixel on it to just one
            // of them, so no pixel is blended twice.
            if (x1 > x0)
                corners.insert(corners.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
        }
    }
    return corners;
}

// Replaces the pixels of `name` (a texture of `texture`'s size) with `texture`'s.
void uploadInto(GLuint name, const Texture& texture)
{
    // The binding is left in place on the active unit; Inputs::bind() counts on that after an
    // upload.
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    texture.pixels().data());
}

// Called before a guard or a target exists, so a missing texture throws with nothing to undo.
void require(const std::shared_ptr<Texture>& texture, const char* what)
{
    if (!texture)
        throw std::invalid_argument(std::string("compositor: no ") + what + " texture");
}

// Copies the colour of `source` (a texture of the target's size) into `target`.
void copyInto(const RenderTarget& target, GLuint source)
{
    // A blit reads from a framebuffer, not from a texture, so a temporary one is wrapped around
    // the source.
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, source, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer());
    // Equal sizes and nearest filtering carry texels over one to one. The scissor test would clip
    // a blit too, so it must be off here, as StateGuard leaves it.
    glBlitFramebuffer(0, 0, target.width(), target.height(), 0, 0, target.width(), target.height(),
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    target.bind();
}

} // namespace

// Input textures of one call, bound to units in order. A texture that is
// still an unchanged result of this compositor is read from the GPU copy
// kept with it; the others are uploaded into spare targets, which go back to
// the spares after the call.
class GlCompositor::Inputs {
public:
    explicit Inputs(GlCompositor& compositor) : compositor_(compositor) {}
    ~Inputs()
    {
        // The draws that read these targets have been issued by now. GL keeps commands in order,
        // so a later call may overwrite a recycled target without changing them.
        for (std::shared_ptr<RenderTarget>& target : uploaded_)
            compositor_.recycle(std::move(target));
        for (GLuint name : picks_)
            glDeleteTextures(1, &name);
    }
    Inputs(const Inputs&) = delete;
    Inputs& operator=(const Inputs&) = delete;

    // Binds `texture` (not empty) to the next unit and points `uniform` at
    // it; gives the GL texture name.
    GLuint bind(const ShaderProgram& program, const char* uniform, const Texture& texture)
    {
        // The unit has to be active before anything is bound, since both the kept copy and the
        // upload bind to the active unit.
        activate(program, uniform);
        if (const GLuint kept = compositor_.keptCopy(texture); kept != 0) {
            glBindTexture(GL_TEXTURE_2D, kept);
            return kept;
        }
        std::shared_ptr<RenderTarget> target = compositor_.acquire(texture.width(), texture.height());
        uploadInto(target->colorTexture(), texture);
        // Holding the target here keeps it out of the spares until the call ends, so a second
        // input of the same size gets a texture of its own.
        uploaded_.push_back(std::move(target));
        return uploaded_.back()->colorTexture();
    }
    void bindPicks(const ShaderProgram& program, const char* uniform, const std::vector<GLint>& picks)
    {
        activate(program, uniform);
        picks_.push_back(uploadPicks(picks));
    }

private:
    void activate(const ShaderProgram& program, const char* uniform)
    {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit_));
        // glUniform1i writes to the program in use, so the caller must have called use() on this
        // same program.
        glUniform1i(program.uniform(uniform), unit_);
        ++unit_;
    }

    GlCompositor& compositor_;
    GLint unit_ = 0;
    std::vector<std::shared_ptr<RenderTarget>> uploaded_;
    std::vector<GLuint> picks_;
};

// Saves the GL state a call changes and puts it back.
class GlCompositor::StateGuard {
public:
    // Records the caller's state, then switches off the tests and blending that would alter a
    // plain draw or blit. Methods that need blending or the scissor turn it on again themselves.
    // Create the guard before other GL work and let it go last.
    StateGuard()
    {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray_);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer_);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer_);
        glGetIntegerv(GL_VIEWPORT, viewport_);
        glGetIntegerv(GL_SCISSOR_BOX, scissorBox_);
        // Read before the switch to unit 0, because the texture binding query below answers for
        // the active unit.
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture0_);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendFunc_[0]);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendFunc_[1]);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendFunc_[2]);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendFunc_[3]);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEquation_[0]);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEquation_[1]);
        blend_ = glIsEnabled(GL_BLEND);
        depth_ = glIsEnabled(GL_DEPTH_TEST);
        scissor_ = glIsEnabled(GL_SCISSOR_TEST);
        cull_ = glIsEnabled(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_CULL_FACE);
    }
    ~StateGuard()
    {
        auto restore = [](GLenum capability, GLboolean on) { on ? glEnable(capability) : glDisable(capability); };
        restore(GL_BLEND, blend_);
        glBlendFuncSeparate(static_cast<GLenum>(blendFunc_[0]), static_cast<GLenum>(blendFunc_[1]),
                            static_cast<GLenum>(blendFunc_[2]), static_cast<GLenum>(blendFunc_[3]));
        glBlendEquationSeparate(static_cast<GLenum>(blendEquation_[0]), static_cast<GLenum>(blendEquation_[1]));
        restore(GL_DEPTH_TEST, depth_);
        restore(GL_SCISSOR_TEST, scissor_);
        restore(GL_CULL_FACE, cull_);
        // Unit 0 gets its texture back first; only then does the caller's own active unit return.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture0_));
        glActiveTexture(static_cast<GLenum>(activeTexture_));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer_));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer_));
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
        glScissor(scissorBox_[0], scissorBox_[1], scissorBox_[2], scissorBox_[3]);
        glBindVertexArray(static_cast<GLuint>(vertexArray_));
        glUseProgram(static_cast<GLuint>(program_));
    }

private:
    GLint program_ = 0, vertexArray_ = 0, drawFramebuffer_ = 0, readFramebuffer_ = 0, activeTexture_ = 0, texture0_ = 0;
    GLint viewport_[4] = {0, 0, 0, 0};
    GLint scissorBox_[4] = {0, 0, 0, 0};
    GLint blendFunc_[4] = {GL_ONE, GL_ZERO, GL_ONE, GL_ZERO};
    GLint blendEquation_[2] = {GL_FUNC_ADD, GL_FUNC_ADD};
    GLboolean blend_ = GL_FALSE, depth_ = GL_FALSE, scissor_ = GL_FALSE, cull_ = GL_FALSE;
};

GlCompositor::GlCompositor(Engine& engine) : engine_(engine)
{
    // The shared part holds the #version line, which has to come first in a shader, so it is put
    // in front of each fragment body.
    const std::string common = kCommon;
    pattern_ = std::make_unique<ShaderProgram>(kQuadVertex, common + kPattern);
    stamp_ = std::make_unique<ShaderProgram>(kVertex, common + kStamp);
    blur_ = std::make_unique<ShaderProgram>(kVertex, common + kBlur);
    // This array stays without attributes: the core profile wants a vertex array bound even for a
    // draw that takes no vertex data.
    glGenVertexArrays(1, &vertexArray_);
    glGenVertexArrays(1, &quadArray_);
    glGenBuffers(1, &quadBuffer_);
    GLint previous = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previous);
    glBindVertexArray(quadArray_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glEnableVertexAttribArray(0);
    // The pointer ties quadBuffer_ to quadArray_, so combinePattern() only has to replace the
    // buffer's contents. One corner is two floats.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(GLfloat), nullptr);
    glBindVertexArray(static_cast<GLuint>(previous));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The hook captures `this`, so it must not outlive the compositor; the destructor removes it.
    hook_ = engine_.addHook(Engine::Hook::EndOfFrame, "compositor read-backs", [this] { poll(); });
}

GlCompositor::~GlCompositor()
{
    // Removed first, so poll() cannot run while members are being taken down. Jobs still in the
    // queue are dropped without calling their callbacks; only their fences need deleting by hand.
    engine_.removeHook(hook_);
    for (Job& job : drawing_)
        glDeleteSync(job.drawn);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteVertexArrays(1, &quadArray_);
    glDeleteBuffers(1, &quadBuffer_);
}

void GlCompositor::poll()
{
    // Result callbacks run in here, while neither drawing_ nor kept_ is being walked by this
    // method, so a callback may start the next drawing. Reads begun on the next line carry the new
    // frame number and therefore finish two polls later at the earliest.
    readback_.poll();
    readFinishedDrawings();
    for (auto it = kept_.begin(); it != kept_.end();) {
        // Once the texture is gone nobody can pass it in again, so its GPU copy is free for other
        // work.
        if (it->texture.expired()) {
            recycle(std::move(it->target));
            it = kept_.erase(it);
        } else {
            ++it;
        }
    }
}

// Hands out a spare of exactly this size or makes a new target. A spare still holds its old
// picture, so the caller must overwrite the whole of it, by a copy, an upload or a full-screen
// draw. Taking it off the list makes the caller its user until recycle().
std::shared_ptr<RenderTarget> GlCompositor::acquire(int width, int height)
{
    const auto spare = std::find_if(spares_.begin(), spares_.end(), [&](const std::shared_ptr<RenderTarget>& t) {
        return t->width() == width && t->height() == height;
    });
    if (spare == spares_.end())
        return std::make_shared<RenderTarget>(width, height, RenderTarget::Attachments::ColourOnly);
    std::shared_ptr<RenderTarget> target = std::move(*spare);
    spares_.erase(spare);
    return target;
}

void GlCompositor::recycle(std::shared_ptr<RenderTarget> target)
{
    spares_.push_back(std::move(target));
    auto bytes = [](const std::shared_ptr<RenderTarget>& t) { return 4 * std::size_t(t->width()) * t->height(); };
    std::size_t total = 0;
    for (const std::shared_ptr<RenderTarget>& spare : spares_)
        total += bytes(spare);
    // The oldest spares are dropped until the rest fit the limit, at four bytes per texel: a 1024
    // by 1024 target counts 4194304. A target larger than the whole limit is dropped at once,
    // after the others.
    while (total > kSpareBytes && !spares_.empty()) {
        total -= bytes(spares_.front());
        spares_.erase(spares_.begin());
    }
}

GLuint GlCompositor::keptCopy(const Texture& texture) const
{
    for (const Kept& kept : kept_) {
        const std::shared_ptr<Texture> result = kept.texture.lock();
        // The lock keeps the result alive during the comparison, so an equal address means the
        // same object. A changed version means the pixels were edited after the read-back, and the
        // texture is then uploaded anew. GL never names a texture 0, so 0 can stand for no copy.
        if (result.get() == &texture && result->version() == kept.version)
            return kept.target->colorTexture();
    }
    return 0;
}

// Runs the program in use over the viewport of the bound target, or over the scissor box when that
// test is on.
void GlCompositor::drawFullScreen()
{
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlCompositor::deliver(const Object& owner, const std::string& channel, std::shared_ptr<RenderTarget> target,
                           Result then)
{
    Job job;
    job.ticket = nextTicket_++;
    job.key = std::make_tuple(owner.instanceId(), channel);
    // The newest ticket wins within one owner and channel: if tickets 7 and 8 share a key, the map
    // holds 8 and job 7 is dropped when wanted() next looks at it. An empty channel enters
    // nothing, so such jobs never displace one another.
    if (!channel.empty())
        latest_[job.key] = job.ticket;
    job.anchor = owner.anchor();
    job.target = std::move(target);
    job.then = std::move(then);
    // The fence follows the drawing commands, so its signal means the target is complete. The
    // flush gets them moving without waiting for them.
    job.drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    drawing_.push_back(std::move(job));
}

// Tells whether a job's result still has a taker: no newer job in its channel, and an owner that
// exists and is not about to be destroyed.
bool GlCompositor::wanted(const Job& job)
{
    const bool channelled = !std::get<1>(job.key).empty();
    const auto latest = latest_.find(job.key);
    if (channelled && latest != latest_.end() && latest->second != job.ticket)
        return false;
    const std::shared_ptr<detail::Anchor> alive = job.anchor.lock();
    if (alive && alive->target && !alive->target->pendingDestroy())
        return true;
    // A newer ticket has already been ruled out, so this removes only the job's own entry and
    // keeps the map from filling with dead owners.
    if (channelled)
        latest_.erase(job.key);
    return false;
}

void GlCompositor::readFinishedDrawings()
{
    for (auto it = drawing_.begin(); it != drawing_.end();) {
        // A timeout of zero asks without waiting, so unfinished drawings stay for a later frame. A
        // failed wait is treated as finished and leaves the queue.
        if (glClientWaitSync(it->drawn, GL_SYNC_FLUSH_COMMANDS_BIT, 0) == GL_TIMEOUT_EXPIRED) {
            ++it;
            continue;
        }
        glDeleteSync(it->drawn);
        // Moved out before the erase destroys the entry; `it` then already points at the next job.
        Job job = std::move(*it);
        it = drawing_.erase(it);
        if (!wanted(job)) {
            recycle(std::move(job.target));
            continue;
        }
        // Taken before the lambda moves `job` away. The reference is to the target itself, which
        // the job inside the lambda keeps alive.
        const RenderTarget& source = *job.target;
        readback_.request(source, [this, job = std::move(job)](std::vector<std::uint8_t> pixels, int width,
                                                                int height) mutable {
            // Asked a second time, because frames have passed since the read began and the owner
            // may be gone or a newer job queued.
            if (!wanted(job))
                return;
            // Cleared before the callback runs, since the callback may start a new job in this
            // channel and its ticket must survive.
            if (!std::get<1>(job.key).empty())
                latest_.erase(job.key);
            PixelImage image{width, height, std::move(pixels)};
            std::shared_ptr<Texture> result = std::move(image).toTexture();
            // The next step of a painting usually takes this result as its input.
            if (kept_.size() >= kKeptResults) {
                recycle(std::move(kept_.front().target));
                kept_.erase(kept_.begin());
            }
            // The version is noted before the callback can edit the texture, so a later edit shows
            // up as a mismatch in keptCopy(). The texture is only watched here: if the callback
            // does not hold on to it, poll() takes the target back.
            kept_.push_back(Kept{result, result->version(), job.target});
            job.then(std::move(result));
        });
    }
}

void GlCompositor::combinePattern(const Object& owner, const std::string& channel,
                                  const std::shared_ptr<Texture>& base, const std::shared_ptr<Texture>& mask,
                                  const std::shared_ptr<Texture>& pattern, float uOffset, float vOffset, Result then)
{
    require(base, "base");
    // Declared before the inputs, so it is destroyed after them and restores the caller's bindings
    // last.
    StateGuard state;
    std::shared_ptr<RenderTarget> target = acquire(base->width(), base->height());
    // The whole base goes in first, because the pattern is drawn only over the masked rectangles.
    if (const GLuint kept = keptCopy(*base); kept != 0)
        copyInto(*target, kept);
    else
        uploadInto(target->colorTexture(), *base);
    Inputs inputs(*this);
    pattern_->use();
    // Without a usable mask or pattern the result is a plain copy of the base, delivered in the
    // same way.
    const bool patterned = mask && pattern && mask->width() > 0 && mask->height() > 0 && pattern->width() > 0 &&
                           pattern->height() > 0;
    const std::vector<GLfloat> corners =
        patterned ? maskedRectangles(*mask, base->width(), base->height()) : std::vector<GLfloat>{};
    if (!corners.empty()) {
        // The three inputs take units 0, 1 and 2 in this order.
        inputs.bind(*pattern_, "pattern", *pattern);
        inputs.bindPicks(*pattern_, "columns", patternPicks(base->width(), pattern->width(), offsetSteps(uOffset)));
        inputs.bindPicks(*pattern_, "rows", patternPicks(base->height(), pattern->height(), offsetSteps(vOffset)));
        glUniform2f(pattern_->uniform("targetSize"), static_cast<GLfloat>(base->width()),
                    static_cast<GLfloat>(base->height()));
        glBindVertexArray(quadArray_);
        glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(GLfloat)), corners.data(),
                     GL_STREAM_DRAW);
        target->bind();
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        // Alpha is blended by the same rule as the colours, as in the shaders' blend(): a pattern
        // alpha of 128 over an opaque base gives 191, not 255.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Two floats make one corner, so the vertex count is half the list.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size() / 2));
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    deliver(owner, channel, std::move(target), std::move(then));
}

void GlCompositor::stampStickers(const Object& owner, const std::string& channel,
                                 const std::shared_ptr<Texture>& weapon,
                                 const std::vector<StickerPlacement>& placements,
                                 const std::array<std::shared_ptr<Texture>, 4>& pictures, Result then)
{
    require(weapon, "weapon");
    StateGuard state;
    std::shared_ptr<RenderTarget> target = acquire(weapon->width(), weapon->height());
    stamp_->use();
    Inputs inputs(*this);
    // The shader reads the weapon while it writes the target, so they have to be different
    // textures; acquire() ensures this, since a texture in use is not among the spares. The copy
    // supplies the texels outside the stickers' squares.
    copyInto(*target, inputs.bind(*stamp_, "weapon", *weapon));
    // Stands in for unused slots, so every sampler has a texture and the stickers stay on units 1
    // to 4. Its content does not matter, because the shader leaves a slot before sampling when
    // `present` is 0.
    Texture none(1, 1);
    GLint present[4] = {0, 0, 0, 0}, size[4] = {0, 0, 0, 0}, flipH[4] = {0, 0, 0, 0}, flipV[4] = {0, 0, 0, 0};
    GLint corner[8] = {0};
    GLfloat turn[8] = {1, 0, 1, 0, 1, 0, 1, 0};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string name = "sticker" + std::to_string(i);
        const bool used = i < placements.size() && pictures[i] && pictures[i]->width() > 0 && placements[i].size > 0;
        inputs.bind(*stamp_, name.c_str(), used ? *pictures[i] : none);
        if (!used)
            continue;
        const StickerPlacement& place = placements[i];
        present[i] = 1;
        size[i] = place.size;
        flipH[i] = place.flipHorizontal ? 1 : 0;
        flipV[i] = place.flipVertical ? 1 : 0;
        corner[2 * i] = static_cast<GLint>(place.corner.x);
        corner[2 * i + 1] = static_cast<GLint>(place.corner.y);
        // The remainder keeps the sign of the angle, so 360 is added and the remainder taken
        // again: -90 becomes 270. Quarter turns use exact values, since a cosine that is merely
        // close to 0 could tip a position across a rounding boundary.
        switch (((place.angle % 360) + 360) % 360) {
        case 0: turn[2 * i] = 1, turn[2 * i + 1] = 0; break;
        case 90: turn[2 * i] = 0, turn[2 * i + 1] = 1; break;
        case 180: turn[2 * i] = -1, turn[2 * i + 1] = 0; break;
        case 270: turn[2 * i] = 0, turn[2 * i + 1] = -1; break;
        default: {
            const double theta = place.angle * 3.14159265358979323846 / 180.0;
            turn[2 * i] = static_cast<GLfloat>(std::cos(theta));
            turn[2 * i + 1] = static_cast<GLfloat>(std::sin(theta));
        }
        }
    }
    glUniform1iv(stamp_->uniform("present"), 4, present);
    glUniform1iv(stamp_->uniform("size"), 4, size);
    glUniform1iv(stamp_->uniform("flipH"), 4, flipH);
    glUniform1iv(stamp_->uniform("flipV"), 4, flipV);
    glUniform2iv(stamp_->uniform("corner"), 4, corner);
    glUniform2fv(stamp_->uniform("turn"), 4, turn);
    // Only the stickers' squares change. Each square is drawn with all four
    // stickers in slot order from the unchanged weapon, so a texel under two
    // squares comes out the same from either draw.
    target->bind();
    glEnable(GL_SCISSOR_TEST);
    for (std::size_t i = 0; i < 4; ++i) {
        if (present[i] == 0)
            continue;
        // Clips the square to the target, as a scissor box must not have a negative size. A square
        // of 40 at x -10 on a wide target leaves x 0 to 30. The shader still gets the unclipped
        // corner, so the visible part of the picture does not shift.
        const GLint x0 = std::max(corner[2 * i], 0), y0 = std::max(corner[2 * i + 1], 0);
        const GLint x1 = std::min(corner[2 * i] + size[i], target->width());
        const GLint y1 = std::min(corner[2 * i + 1] + size[i], target->height());
        if (x1 <= x0 || y1 <= y0)
            continue;
        glScissor(x0, y0, x1 - x0, y1 - y0);
        drawFullScreen();
    }
    deliver(owner, channel, std::move(target), std::move(then));
}

void GlCompositor::blur(const Object& owner, const std::string& channel, const std::shared_ptr<Texture>& source,
                        float blurSize, Result then)
{
    require(source, "source");
    // A size of 0 puts all nine taps on the same texel, so the result is a copy of the source. A
    // negative size is let through and only mirrors the taps.
    if (!std::isfinite(blurSize))
        blurSize = 0.0f;
    StateGuard state;
    // Two targets are needed because the second pass reads what the first one wrote, and a texture
    // cannot be read while it is drawn to.
    std::shared_ptr<RenderTarget> first = acquire(source->width(), source->height());
    std::shared_ptr<RenderTarget> second = acquire(source->width(), source->height());
    blur_->use();
    {
        // The inner scope returns an uploaded source to the spares as soon as the horizontal pass
        // has been issued.
        Inputs inputs(*this);
        inputs.bind(*blur_, "source", *source);
        first->bind();
        glUniform2f(blur_->uniform("step"), blurSize, 0.0f);
        drawFullScreen();
    }
    second->bind();
    // Inputs may have left another unit active, so the second pass names unit 0 itself for both
    // the binding and the sampler.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, first->colorTexture());
    glUniform1i(blur_->uniform("source"), 0);
    glUniform2f(blur_->uniform("step"), 0.0f, blurSize);
    drawFullScreen();
    // The vertical pass is already issued, so reusing this target later cannot disturb it.
    recycle(std::move(first));
    deliver(owner, channel, std::move(second), std::move(then));
}

} // namespace engine::platform
