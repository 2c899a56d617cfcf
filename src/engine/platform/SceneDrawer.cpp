/*
 * Turns the active scene into an ordered list of draw commands for one frame. build() interleaves
 * cameras and root canvases from bottom to top: a group of cameras gives meshes, an OverlayCommand
 * and projected 3D texts, while a canvas is walked as a tree and gives quads, glyph runs and
 * paired mask commands. Command order is drawing order, so moving a call changes what covers what.
 * Two caches outlive a frame: texture keys, dropped once the texture is gone, and text layouts,
 * dropped when a frame passes without drawing the text.
 */
#include "engine/platform/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/platform/GlyphAtlas.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/services/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::platform {

namespace {

glm::vec4 toVec4(const Color& c)
{
    return {c.r, c.g, c.b, c.a};
}

// A graphic's material tints it with its "_Color" (white when unset), as a
// mesh's does.
glm::vec4 materialTint(const Graphic& graphic)
{
    return graphic.material ? toVec4(graphic.material->getColor("_Color")) : glm::vec4(1.0f);
}

// The world corners of an element (bottom-left, top-left, top-right, bottom-right).
std::array<glm::vec2, 4> cornersOf(const RectTransform& rect, const Rect& local)
{
    const Transform& t = rect.transform();
    auto at = [&](float x, float y) { return glm::vec2(t.transformPoint({x, y, 0.0f})); };
    return {at(local.x, local.y), at(local.x, local.yMax()), at(local.xMax(), local.yMax()), at(local.xMax(), local.y)};
}

// The largest rectangle of the sprite's aspect centred in `local`.
Rect fitAspect(const Rect& local, float aspect)
{
    if (aspect <= 0.0f || local.width <= 0.0f || local.height <= 0.0f)
        return local;
    Rect fitted = local;
    // The wider side gives way: 200 x 100 at aspect 1 becomes 100 x 100 with x moved by 50, while
    // 100 x 200 keeps its width and moves y by 50.
    if (local.width / local.height > aspect) {
        fitted.width = local.height * aspect;
        fitted.x += (local.width - fitted.width) * 0.5f;
    } else {
        fitted.height = local.width / aspect;
        fitted.y += (local.height - fitted.height) * 0.5f;
    }
    return fitted;
}

} // namespace

SceneDrawer::SceneDrawer(GlyphAtlas& glyphs) : glyphs_(glyphs) {}

// Answers come from a table shared by all drawers, and a failed search is stored as well. A font
// file added after its name was first asked for is therefore not noticed while the program runs.
std::string SceneDrawer::fontFile(const std::string& name)
{
    static std::map<std::string, std::string> known;
    if (auto found = known.find(name); found != known.end())
        return found->second;
    std::string file;
    if (!name.empty() && Resources::isSafePath("fonts/" + name)) {
        if (auto resource = Resources::resolve("fonts/" + name, {".ttf", ".otf"})) {
            file = resource->string();
        } else {
            std::filesystem::path system = std::filesystem::path(GlyphAtlas::defaultFont).parent_path() / (name + ".ttf");
            std::error_code error;
            if (std::filesystem::is_regular_file(system, error))
                file = system.string();
        }
    }
    known[name] = file;
    return file;
}

TextureRef SceneDrawer::textureRef(const std::shared_ptr<Texture>& texture)
{
    TextureRef ref;
    if (!texture || texture->width() <= 0 || texture->height() <= 0)
        return ref;
    // A freed texture's address may come back for a new one: a key belongs
    // to the texture object only while the weak reference still reaches it.
    Known& known = keys_[texture.get()];
    // A newly made entry holds an empty weak reference, which counts as expired, so a first sight
    // and a reused address both get a fresh key. nextKey_ only grows, so an old key does not come
    // back for another texture.
    if (known.texture.expired() || known.texture.lock() != texture) {
        known.texture = texture;
        known.key = nextKey_++;
    }
    ref.key = known.key;
    ref.version = texture->version();
    ref.width = texture->width();
    ref.height = texture->height();
    // Only the address is taken, so the texture and its pixel storage must stay in place until the
    // list has been used.
    ref.pixels = texture->pixels().data();
    return ref;
}

void SceneDrawer::build(DrawList& list, int width, int height)
{
    Engine* engine = Engine::currentOrNull();
    if (engine == nullptr)
        return;
    // Entries of freed textures go first; the map is indexed by raw address and would otherwise
    // keep an entry for textures long gone.
    for (auto it = keys_.begin(); it != keys_.end();)
        it = it->second.texture.expired() ? keys_.erase(it) : std::next(it);

    std::vector<Canvas*> canvases = Canvas::rootCanvasesTopFirst();
    ++frame_;
    // The canvases arrive topmost first, but what is emitted later covers what came earlier, so
    // the order is turned round.
    std::reverse(canvases.begin(), canvases.end());
    // Each camera draws just before the first canvas it does not draw over.
    const std::vector<Camera*> cameras = Camera::allCameras();
    // One slot more than there are canvases: the last holds cameras that draw over all of them.
    // With sorting orders 0, 10 and 100, a camera whose drawAfterCanvasesBelow is 50 passes two
    // canvases and lands in slot 2, between 10 and 100.
    std::vector<std::vector<Camera*>> before(canvases.size() + 1);
    for (Camera* camera : cameras) {
        std::size_t slot = 0;
        while (slot < canvases.size() && canvases[slot]->sortingOrder < camera->drawAfterCanvasesBelow)
            ++slot;
        before[slot].push_back(camera);
    }
    const Rect screen{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    for (std::size_t slot = 0; slot <= canvases.size(); ++slot) {
        // Slot 0 is handled even without a camera, so an OverlayCommand still precedes the first
        // canvas. Both helpers return at once when given no cameras.
        if (!before[slot].empty() || slot == 0) {
            build3D(list, width, height, before[slot]);
            list.add(OverlayCommand{});
            addTextMeshes(list, width, height, before[slot]);
        }
        if (slot == canvases.size())
            break;
        Canvas& canvas = *canvases[slot];
        canvas.refresh();
        walk(canvas.gameObject(), list, canvas.scaleFactor(), screen);
    }
    std::erase_if(layouts_, [this](const auto& entry) { return entry.second.frame != frame_; });
}

// Each camera's command is added before its meshes, as no MeshCommand is told its camera. The
// renderers are collected once and repeated for each camera, with no culling here.
void SceneDrawer::build3D(DrawList& list, int width, int height, const std::vector<Camera*>& cameras)
{
    if (cameras.empty())
        return;
    std::vector<MeshRenderer*> renderers;
    for (Component* component : Engine::current().world().activeComponents())
        if (auto* renderer = dynamic_cast<MeshRenderer*>(component); renderer && renderer->mesh())
            renderers.push_back(renderer);

    float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    for (Camera* camera : cameras) {
        CameraCommand command;
        command.view = camera->viewMatrix();
        command.projection = camera->projectionMatrix(aspect);
        command.clearColor = camera->clearSolid;
        command.background = toVec4(camera->backgroundColor);
        list.add(command);
        for (MeshRenderer* renderer : renderers) {
            MeshCommand mesh;
            mesh.mesh = renderer->mesh();
            mesh.model = renderer->transform().localToWorldMatrix();
            mesh.color = toVec4(renderer->color);
            if (const auto& material = renderer->material()) {
                mesh.texture = textureRef(material->mainTexture());
                mesh.color *= toVec4(material->getColor("_Color"));
            }
            list.add(mesh);
        }
    }
}

// Draws one object and then its subtree, so children cover their parent; an inactive object hides
// its whole subtree. `clip` starts as the screen rectangle, so world units here are pixels, and it
// serves only to skip work: the clipping itself is left to the mask commands.
void SceneDrawer::walk(GameObject& object, DrawList& list, float canvasScale, const Rect& clip)
{
    if (!object.activeSelf())
        return;
    // Elements wholly outside the screen or the enclosing masks (a scrolled
    // list's far rows) are skipped before any text is laid out; their
    // children may still lie inside, so the walk goes on.
    RectTransform* area = object.getComponent<RectTransform>();
    bool visible = area == nullptr || clip.overlaps(area->worldRect());
    bool masked = false;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component* component = object.component(i);
        if (component == nullptr || !component->enabled())
            continue;
        // The mask is only noted here. Pushing it at once would put the object's own graphics
        // under their own mask, depending on the order of the components.
        if (dynamic_cast<Mask*>(component) != nullptr) {
            masked = true;
            continue;
        }
        if (!visible)
            continue;
        if (auto* image = dynamic_cast<Image*>(component))
            addImage(*image, list, canvasScale);
        else if (auto* raw = dynamic_cast<RawImage*>(component))
            addRawImage(*raw, list);
        else if (auto* text = dynamic_cast<Text*>(component))
            addText(*text, list, canvasScale);
    }
    Rect inner = clip;
    if (masked) {
        // The mask graphic itself was drawn above unless it hides it.
        Rect maskArea = RectTransform::of(object).worldRect();
        // Pushed even when the object itself lies outside the clip, as its children are walked
        // regardless. Nothing returns between here and the pop, so the two stay paired.
        list.add(PushMaskCommand{maskArea.min(), maskArea.max()});
        // Nested masks narrow each other: a clip of 0..100 and a mask of 60..150 on one axis leave
        // 60..100 for the children.
        inner = Rect::fromMinMax(glm::max(clip.min(), maskArea.min()), glm::min(clip.max(), maskArea.max()));
    }
    for (GameObject* child : object.children())
        walk(*child, list, canvasScale, inner);
    if (masked)
        list.add(PopMaskCommand{});
}

void SceneDrawer::addImage(const Image& image, DrawList& list, float canvasScale)
{
    const RectTransform* rect = image.rectTransform();
    if (rect == nullptr)
        return;
    Mask* mask = image.gameObject().getComponent<Mask>();
    // A mask that hides its graphic drops the image before the missing-picture check, so such an
    // image is not reported either.
    if (mask != nullptr && mask->enabled() && !mask->showMaskGraphic)
        return;
    if (image.pictureMissing()) {
        image.reportMissingPicture();
        return;
    }
    glm::vec4 color = toVec4(image.drawnColor()) * materialTint(image);
    if (color.a <= 0.0f)
        return;
    QuadCommand quad;
    quad.color = color;
    Rect local = rect->rect();
    if (const auto& sprite = image.sprite()) {
        quad.texture = textureRef(sprite->texture());
        Rect uv = sprite->uvRect();
        quad.uv = {uv.x, uv.y, uv.xMax(), uv.yMax()};
        if (image.preserveAspect && sprite->rect().height > 0.0f)
            local = fitAspect(local, sprite->rect().width / sprite->rect().height);
    }
    quad.corners = cornersOf(*rect, local);
    switch (image.imageType) {
    case Image::Type::Sliced:
    case Image::Type::Tiled:
        // A sprite's texel is a canvas unit, as for the text's size.
        quad.mode = image.imageType == Image::Type::Sliced ? QuadMode::Sliced : QuadMode::Tiled;
        quad.border = image.sprite() ? image.sprite()->border() : glm::vec4(0.0f);
        quad.borderScale = canvasScale;
        break;
    case Image::Type::Filled:
        quad.mode = QuadMode::Filled;
        quad.fillAmount = std::clamp(image.fillAmount, 0.0f, 1.0f);
        quad.fillMethod = image.fillMethod == Image::FillMethod::Vertical     ? FillMethod::Vertical
                          : image.fillMethod == Image::FillMethod::Radial360 ? FillMethod::Radial360
                                                                              : FillMethod::Horizontal;
        break;
    default:
        quad.mode = QuadMode::Simple;
        break;
    }
    list.add(std::move(quad));
}

void SceneDrawer::addRawImage(const RawImage& image, DrawList& list)
{
    const RectTransform* rect = image.rectTransform();
    glm::vec4 color = toVec4(image.drawnColor()) * materialTint(image);
    if (rect == nullptr || color.a <= 0.0f)
        return;
    QuadCommand quad;
    quad.color = color;
    quad.texture = textureRef(image.texture());
    // uvRect stores position and size, while the quad wants two corners: (0.25, 0, 0.5, 1) becomes
    // (0.25, 0, 0.75, 1).
    quad.uv = {image.uvRect.x, image.uvRect.y, image.uvRect.x + image.uvRect.z, image.uvRect.y + image.uvRect.w};
    quad.corners = cornersOf(*rect, rect->rect());
    list.add(std::move(quad));
}

// Reuses the stored layout while its inputs are unchanged, then emits one glyph run per piece of
// each line. The world position is not among those inputs, so a text that merely moves keeps its
// lines; a new size, font or canvas scale forces a new layout.
void SceneDrawer::addText(const Text& text, DrawList& list, float canvasScale)
{
    if (text.text.empty() || text.rectTransform() == nullptr)
        return;
    Color drawn = text.drawnColor();
    // Recovers the factor applied on top of the text's own alpha, for pieces that bring their own
    // colour: 0.4 drawn from 0.8 gives 0.5, so a tagged piece of alpha 1 is drawn at 0.5. A zero
    // alpha is caught to avoid the division.
    float groupAlpha = text.color.a > 0.0f ? drawn.a / text.color.a : 0.0f;
    if (drawn.a <= 0.0f)
        return;

    std::string font = fontFile(text.font);
    Rect area = text.worldRect();
    TextLayout::Options options;
    options.width = area.width;
    options.height = area.height;
    options.wrap = text.horizontalOverflow == Text::HorizontalOverflow::Wrap;
    options.truncate = text.verticalOverflow == Text::VerticalOverflow::Truncate;
    options.bestFit = text.resizeTextForBestFit;
    options.fontSize = text.fontSize;
    options.minSize = text.resizeTextMinSize;
    options.maxSize = text.resizeTextMaxSize;
    options.scale = canvasScale;
    TextLayout::Measures measures;
    measures.width = [&](int size, std::string_view line) {
        return static_cast<float>(glyphs_.measure(font, size, std::string(line)));
    };
    measures.lineSkip = [&](int size) { return static_cast<float>(glyphs_.metrics(font, size).lineSkip); };
    LaidOut& laidOut = layouts_[text.instanceId()];
    // Frame 0 marks an entry that the lookup has just created, since build() raises frame_ to at
    // least 1 before any text is drawn. Without this test, default fields that happen to match
    // would pass for a finished layout.
    if (laidOut.frame == 0 || laidOut.text != text.text || laidOut.font != font ||
        laidOut.richText != text.supportRichText || !(laidOut.options == options)) {
        std::vector<RichText::Run> runs = text.supportRichText
                                              ? RichText::parse(text.text)
                                              : std::vector<RichText::Run>{{text.text, std::nullopt}};
        laidOut = {text.text, font, text.supportRichText, options, TextLayout::layout(runs, options, measures), 0};
    }
    laidOut.frame = frame_;
    const std::vector<std::vector<RichText::Run>>& lines = laidOut.result.lines;
    int pixelSize = laidOut.result.pixelSize;
    GlyphAtlas::Metrics metrics = glyphs_.metrics(font, pixelSize);
    float blockHeight = static_cast<float>(metrics.lineSkip) * static_cast<float>(lines.size());
    // The anchor values are read as a grid of three columns by three rows, top left first: 5 gives
    // column 2 and row 1, right-aligned at middle height. Renumbering the enum would break this.
    int alignment = static_cast<int>(text.alignment);
    int column = alignment % 3, row = alignment / 3;
    // y grows upwards, so the lines hang down from blockTop. With a centre at 100, two lines of
    // skip 20 and an ascent of 15, blockTop is 120 and the baselines fall at 105 and 85.
    float blockTop = row == 0 ? area.yMax() : row == 1 ? area.center().y + blockHeight * 0.5f : area.y + blockHeight;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        float width = 0.0f;
        for (const RichText::Run& piece : lines[i])
            width += static_cast<float>(glyphs_.measure(font, pixelSize, piece.text));
        float x = column == 0 ? area.x : column == 1 ? area.center().x - width * 0.5f : area.xMax() - width;
        float baseline = blockTop - static_cast<float>(metrics.lineSkip) * static_cast<float>(i) -
                         static_cast<float>(metrics.ascent);
        for (const RichText::Run& piece : lines[i]) {
            GlyphRunCommand run;
            run.text = piece.text;
            run.font = font;
            run.pixelSize = pixelSize;
            // Only the emitted origin is rounded to whole pixels; x keeps its fraction, so
            // rounding does not add up along the line.
            run.origin = {std::round(x), std::round(baseline)};
            Color c = piece.color ? *piece.color : drawn;
            // The drawn colour already contains the recovered factor; multiplying it again would
            // fade untagged text twice.
            run.color = {c.r, c.g, c.b, piece.color ? c.a * groupAlpha : c.a};
            list.add(std::move(run));
            x += static_cast<float>(glyphs_.measure(font, pixelSize, piece.text));
        }
    }
}

void SceneDrawer::addTextMeshes(DrawList& list, int width, int height, const std::vector<Camera*>& cameras)
{
    if (cameras.empty())
        return;
    std::vector<TextMesh*> texts;
    for (Component* component : Engine::current().world().activeComponents())
        if (auto* text = dynamic_cast<TextMesh*>(component); text && !text->text.empty() && text->color.a > 0.0f)
            texts.push_back(text);
    if (texts.empty())
        return;
    // The text of the last camera (the one drawn on top), laid flat on the
    // screen at its projected place and size.
    const Camera& camera = *cameras.back();
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    const glm::mat4 viewProjection = camera.projectionMatrix(aspect) * camera.viewMatrix();
    // A step along the camera's own up direction is seen upright, so its projected length gives
    // the height of the text in pixels.
    const glm::vec3 up = camera.transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    auto toScreen = [&](const glm::vec3& world, glm::vec2& screen) {
        const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
        // A point at or behind the camera plane has a w near or below zero; dividing by it would
        // mirror the point or throw it far away.
        if (clip.w <= 1e-6f)
            return false;
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        screen = {(ndc.x + 1.0f) * 0.5f * static_cast<float>(width), (ndc.y + 1.0f) * 0.5f * static_cast<float>(height)};
        return std::abs(ndc.z) <= 1.0f;
    };
    for (const TextMesh* text : texts) {
        const glm::vec3 origin = text->transform().position();
        const float em = text->characterSize * std::abs(text->transform().lossyScale().y);
        glm::vec2 at, above;
        if (!(em > 0.0f) || !toScreen(origin, at) || !toScreen(origin + up * em, above))
            continue;
        // An origin at (300, 400) with its upper point at (300, 440) gives a size of 40. Texts
        // that come out below 2 or above 512 pixels are left out.
        const int pixelSize = static_cast<int>(std::lround(glm::length(above - at)));
        if (pixelSize < 2 || pixelSize > 512)
            continue;
        const std::string font = fontFile("");
        const float textWidth = static_cast<float>(glyphs_.measure(font, pixelSize, text->text));
        GlyphRunCommand run;
        run.text = text->text;
        run.font = font;
        run.pixelSize = pixelSize;
        // The quarter of the size raises the baseline, as y grows upwards: at 40 pixels it adds
        // 10.
        run.origin = {std::round(at.x - TextMesh::anchorX(text->textAnchor) * textWidth),
                      std::round(at.y - TextMesh::anchorY(text->textAnchor) * static_cast<float>(pixelSize) +
                                 0.25f * static_cast<float>(pixelSize))};
        run.color = toVec4(text->color);
        list.add(std::move(run));
    }
}

} // namespace engine::platform
