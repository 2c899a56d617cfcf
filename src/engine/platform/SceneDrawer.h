#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DrawList.h"
#include "engine/render/Rect.h"
#include "engine/render/TextLayout.h"

namespace engine {
class Camera;
class Component;
class GameObject;
class Image;
class RawImage;
class Text;
class Texture;
}

namespace engine::platform {

class GlyphAtlas;

// Turns the running engine's scenes into a DrawList: the cameras (by depth)
// with the mesh renderers and the root canvases from the lowest sorting
// order up, each camera placed before the first canvas at or above its
// drawAfterCanvasesBelow (before all by default); each canvas walked in tree order (a parent before its
// children) with images, raw images, texts and masks. Reads the scene on the
// main thread during the draw phase and keeps no pointer to a scene object
// afterwards; textures are named for the GPU cache by identity, through weak
// references only.
class SceneDrawer {
public:
    // `glyphs` measures text; borrowed, must outlive the drawer.
    explicit SceneDrawer(GlyphAtlas& glyphs);

    // Appends the frame for a screen of `width` x `height` pixels to `list`.
    // Does nothing without a running engine.
    void build(DrawList& list, int width, int height);

    // The image of `texture` for the renderer (key stable while it lives).
    TextureRef textureRef(const std::shared_ptr<Texture>& texture);

    // The font file for a font name: resources/fonts/<name>.ttf or .otf,
    // then the system's DejaVu folder; "" (the default font) when neither has it.
    static std::string fontFile(const std::string& name);

private:
    void build3D(DrawList& list, int width, int height, const std::vector<Camera*>& cameras);
    // The 3D texts those cameras see, as glyph runs at their projected place.
    void addTextMeshes(DrawList& list, int width, int height, const std::vector<Camera*>& cameras);
    void walk(GameObject& object, DrawList& list, float canvasScale, const Rect& clip);
    void addImage(const Image& image, DrawList& list, float canvasScale);
    void addRawImage(const RawImage& image, DrawList& list);
    void addText(const Text& text, DrawList& list, float canvasScale);

    struct Known {
        std::weak_ptr<Texture> texture;
        std::uint64_t key;
    };

    // The last layout of one text, by the text's instance id, with what it
    // was made from: a text that did not change is not laid out again. Texts
    // not drawn in a frame are forgotten at the end of it.
    struct LaidOut {
        std::string text;
        std::string font;
        bool richText = false;
        TextLayout::Options options;
        TextLayout::Result result;
        std::uint64_t frame = 0;
    };

    GlyphAtlas& glyphs_;
    std::map<const Texture*, Known> keys_;
    std::uint64_t nextKey_ = 1;
    std::map<std::uint64_t, LaidOut> layouts_;
    std::uint64_t frame_ = 0;
};

} // namespace engine::platform
