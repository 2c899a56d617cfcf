#include "engine/platform/GlCompositor.h"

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

const char* const kVertex = R"(#version 330 core
void main()
{
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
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

const char* const kPattern = R"(
uniform sampler2D base;
uniform sampler2D mask;
uniform sampler2D pattern;
uniform ivec2 steps;
void main()
{
    ivec2 xy = ivec2(gl_FragCoord.xy);
    ivec2 baseSize = textureSize(base, 0);
    ivec4 pixel = bytes(texelFetch(base, xy, 0));
    ivec2 m = xy * textureSize(mask, 0) / baseSize;
    if (bytes(texelFetch(mask, m, 0)).r >= 128) {
        ivec2 period = 32 * baseSize;
        ivec2 p = ((32 * xy + steps * baseSize) % period) * textureSize(pattern, 0) / period;
        pixel = blend(pixel, bytes(texelFetch(pattern, p, 0)));
    }
    color = unit(pixel);
}
)";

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

GLuint upload(const Texture& texture)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

// Input textures of one call, bound to units in order and deleted after.
class Inputs {
public:
    ~Inputs()
    {
        for (GLuint name : names_)
            glDeleteTextures(1, &name);
    }
    void bind(const ShaderProgram& program, const char* uniform, const Texture& texture)
    {
        const GLint unit = static_cast<GLint>(names_.size());
        glActiveTexture(GL_TEXTURE0 + unit);
        names_.push_back(upload(texture));
        glUniform1i(program.uniform(uniform), unit);
    }

private:
    std::vector<GLuint> names_;
};

void require(const std::shared_ptr<Texture>& texture, const char* what)
{
    if (!texture)
        throw std::invalid_argument(std::string("compositor: no ") + what + " texture");
}

} // namespace

// Saves the GL state a call changes and puts it back.
class GlCompositor::StateGuard {
public:
    StateGuard()
    {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray_);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer_);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer_);
        glGetIntegerv(GL_VIEWPORT, viewport_);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture0_);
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
        restore(GL_DEPTH_TEST, depth_);
        restore(GL_SCISSOR_TEST, scissor_);
        restore(GL_CULL_FACE, cull_);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture0_));
        glActiveTexture(static_cast<GLenum>(activeTexture_));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer_));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer_));
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
        glBindVertexArray(static_cast<GLuint>(vertexArray_));
        glUseProgram(static_cast<GLuint>(program_));
    }

private:
    GLint program_ = 0, vertexArray_ = 0, drawFramebuffer_ = 0, readFramebuffer_ = 0, activeTexture_ = 0, texture0_ = 0;
    GLint viewport_[4] = {0, 0, 0, 0};
    GLboolean blend_ = GL_FALSE, depth_ = GL_FALSE, scissor_ = GL_FALSE, cull_ = GL_FALSE;
};

GlCompositor::GlCompositor(Engine& engine) : engine_(engine)
{
    const std::string common = kCommon;
    pattern_ = std::make_unique<ShaderProgram>(kVertex, common + kPattern);
    stamp_ = std::make_unique<ShaderProgram>(kVertex, common + kStamp);
    blur_ = std::make_unique<ShaderProgram>(kVertex, common + kBlur);
    glGenVertexArrays(1, &vertexArray_);
    hook_ = engine_.addHook(Engine::Hook::EndOfFrame, "compositor read-backs", [this] { poll(); });
}

GlCompositor::~GlCompositor()
{
    engine_.removeHook(hook_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GlCompositor::poll()
{
    readback_.poll();
}

void GlCompositor::drawFullScreen()
{
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlCompositor::deliver(const Object& owner, const std::string& channel, const RenderTarget& target, Result then)
{
    const std::uint64_t ticket = nextTicket_++;
    const auto key = std::make_tuple(owner.instanceId(), channel);
    if (!channel.empty())
        latest_[key] = ticket;
    std::weak_ptr<detail::Anchor> anchor = owner.anchor();
    readback_.request(target, [this, anchor, key, ticket, then = std::move(then)](std::vector<std::uint8_t> pixels,
                                                                                 int width, int height) {
        const auto latest = latest_.find(key);
        const bool superseded = !std::get<1>(key).empty() && latest != latest_.end() && latest->second != ticket;
        if (!std::get<1>(key).empty() && !superseded)
            latest_.erase(key);
        const std::shared_ptr<detail::Anchor> alive = anchor.lock();
        if (superseded || !alive || !alive->target || alive->target->pendingDestroy())
            return;
        PixelImage image{width, height, std::move(pixels)};
        then(std::move(image).toTexture());
    });
}

void GlCompositor::combinePattern(const Object& owner, const std::string& channel,
                                  const std::shared_ptr<Texture>& base, const std::shared_ptr<Texture>& mask,
                                  const std::shared_ptr<Texture>& pattern, float uOffset, float vOffset, Result then)
{
    require(base, "base");
    StateGuard state;
    RenderTarget target(base->width(), base->height());
    target.bind();
    pattern_->use();
    Inputs inputs;
    inputs.bind(*pattern_, "base", *base);
    const bool patterned = mask && pattern && mask->width() > 0 && pattern->width() > 0;
    // Without a mask nothing is patterned: a black one-texel mask copies the base.
    Texture none(1, 1, {0, 0, 0, 255});
    inputs.bind(*pattern_, "mask", patterned ? *mask : none);
    inputs.bind(*pattern_, "pattern", patterned ? *pattern : none);
    glUniform2i(pattern_->uniform("steps"), offsetSteps(uOffset), offsetSteps(vOffset));
    drawFullScreen();
    deliver(owner, channel, target, std::move(then));
}

void GlCompositor::stampStickers(const Object& owner, const std::string& channel,
                                 const std::shared_ptr<Texture>& weapon,
                                 const std::vector<StickerPlacement>& placements,
                                 const std::array<std::shared_ptr<Texture>, 4>& pictures, Result then)
{
    require(weapon, "weapon");
    StateGuard state;
    RenderTarget target(weapon->width(), weapon->height());
    target.bind();
    stamp_->use();
    Inputs inputs;
    inputs.bind(*stamp_, "weapon", *weapon);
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
    drawFullScreen();
    deliver(owner, channel, target, std::move(then));
}

void GlCompositor::blur(const Object& owner, const std::string& channel, const std::shared_ptr<Texture>& source,
                        float blurSize, Result then)
{
    require(source, "source");
    if (!std::isfinite(blurSize))
        blurSize = 0.0f;
    StateGuard state;
    RenderTarget first(source->width(), source->height());
    RenderTarget second(source->width(), source->height());
    blur_->use();
    {
        Inputs inputs;
        first.bind();
        inputs.bind(*blur_, "source", *source);
        glUniform2f(blur_->uniform("step"), blurSize, 0.0f);
        drawFullScreen();
    }
    second.bind();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, first.colorTexture());
    glUniform1i(blur_->uniform("source"), 0);
    glUniform2f(blur_->uniform("step"), 0.0f, blurSize);
    drawFullScreen();
    deliver(owner, channel, second, std::move(then));
}

} // namespace engine::platform
