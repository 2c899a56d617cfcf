/*
 * Draws small command lists into an off-screen target and checks chosen pixels of what is read
 * back. The window, glyph atlas and renderer are shared by the whole suite, while each test gets
 * its own cleared target. A test fills a DrawList, passes it to draw(), which renders and stores
 * the pixels, and then looks them up with at(), where y counts upwards from the bottom row. The
 * last tests use AsyncReadback directly, polling it until the callbacks have run.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/AsyncReadback.h"
#include "engine/platform/GlRenderer.h"
#include "engine/render/ObjLoader.h"
#include "engine/platform/PngFile.h"
#include "engine/platform/RenderTarget.h"
#include "engine/platform/SdlWindow.h"

using namespace engine::platform;

namespace {

const std::filesystem::path fixtures = std::filesystem::path(CASEROLL_CONTENT_DIR) / "test" / "platform" / "resources";
constexpr int size = 200;

using Pixel = std::array<int, 4>;

// One hidden window and renderer for the suite; each test draws into a fresh target.
class GlRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SdlWindow::Options options;
        options.width = 64;
        options.height = 64;
        options.hidden = true;
        options.vsync = false;
        // The window comes first because it brings the GL context the renderer needs. The renderer
        // is built on the atlas, so tear-down deletes it before the atlas and the window last.
        window = new SdlWindow(options);
        glyphs = new GlyphAtlas();
        renderer = new GlRenderer(*glyphs);
    }
    static void TearDownTestSuite()
    {
        delete renderer;
        delete glyphs;
        delete window;
    }

    void SetUp() override
    {
        target = std::make_unique<RenderTarget>(size, size);
        target->bind();
        renderer->clear({0, 0, 0, 1});
    }

    // Clears nothing itself, so a second call in one test draws over the first picture. The pixels
    // stay until the next call, and at() reads whichever were stored last.
    void draw(const DrawList& list)
    {
        target->bind();
        renderer->render(list, size, size);
        pixels = target->readPixels();
    }

    Pixel at(int x, int y) const
    {
        // Four bytes per pixel, row by row: (60, 30) starts at byte (30 * 200 + 60) * 4 = 24240.
        // Nothing checks the range, so x and y must stay within 0 to 199.
        const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * size + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    static bool near(Pixel a, Pixel b, int tolerance = 3)
    {
        // Compares red, green and blue but not alpha; a difference equal to the tolerance still
        // passes.
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > tolerance)
                return false;
        return true;
    }

    // The reference points into the image's pixels, so the image must outlive the drawing. The
    // renderer and its textures are shared by the suite, so tests need different keys: a key and
    // version already uploaded would show the earlier test's picture.
    static TextureRef textureOf(const PngFile::Image& image, std::uint64_t key, std::uint64_t version = 1)
    {
        return {key, version, image.width, image.height, image.pixels.data(), false};
    }

    static SdlWindow* window;
    static GlyphAtlas* glyphs;
    static GlRenderer* renderer;
    std::unique_ptr<RenderTarget> target;
    std::vector<std::uint8_t> pixels;
};

SdlWindow* GlRendererTest::window = nullptr;
GlyphAtlas* GlRendererTest::glyphs = nullptr;
GlRenderer* GlRendererTest::renderer = nullptr;

const Pixel black{0, 0, 0, 255}, cyan{0, 255, 255, 255}, magenta{255, 0, 255, 255}, red{255, 0, 0, 255};

} // namespace

TEST_F(GlRendererTest, QuadsDrawAtTheirPlaceUprightTintedAndBlended)
{
    auto image = PngFile::read(fixtures / "two_tone.png");
    ASSERT_TRUE(image);
    DrawList list;
    list.addRect(textureOf(*image, 1), {20, 20}, {100, 100});
    list.addRect({}, {120, 120}, {180, 180}, {1, 0, 0, 1});
    // Half-transparent white over black comes to 0.5 * 255, about 128 in each colour channel.
    list.addRect({}, {120, 20}, {180, 80}, {1, 1, 1, 0.5f});
    draw(list);

    EXPECT_TRUE(near(at(60, 30), cyan));      // the image's bottom half at the bottom
    EXPECT_TRUE(near(at(60, 90), magenta));
    EXPECT_TRUE(near(at(10, 10), black));
    EXPECT_TRUE(near(at(101, 60), black));    // nothing past the right edge
    EXPECT_TRUE(near(at(150, 150), red));
    EXPECT_TRUE(near(at(150, 50), {128, 128, 128, 255}));
}

TEST_F(GlRendererTest, SlicedQuadsKeepTheirBordersAndTiledQuadsRepeat)
{
    // 12 x 12: a 4 px red frame around a green middle.
    std::vector<std::uint8_t> framed(12 * 12 * 4);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            bool border = x < 4 || x >= 8 || y < 4 || y >= 8;
            std::uint8_t* p = framed.data() + (y * 12 + x) * 4;
            p[0] = border ? 255 : 0;
            p[1] = border ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    // 8 x 8: red left half, green right half.
    std::vector<std::uint8_t> halves(8 * 8 * 4);
    for (int i = 0; i < 64; ++i) {
        // i % 8 is the column, so columns 0 to 3 are red and 4 to 7 green in each row. Blue is
        // never written and keeps the vector's initial 0.
        bool left = i % 8 < 4;
        halves[i * 4] = left ? 255 : 0;
        halves[i * 4 + 1] = left ? 0 : 255;
        halves[i * 4 + 3] = 255;
    }
    DrawList list;
    QuadCommand sliced;
    sliced.texture = {901, 1, 12, 12, framed.data(), false};
    // Corners run from bottom left to top left, top right and bottom right.
    sliced.corners = {glm::vec2(20, 20), glm::vec2(20, 100), glm::vec2(180, 100), glm::vec2(180, 20)};
    sliced.mode = QuadMode::Sliced;
    sliced.border = {4, 4, 4, 4};
    // The left frame covers x 20 to 28 and the right one 172 to 180, which leaves (40, 60) green.
    // Stretched whole, the left frame would run to about 73 and turn that pixel red.
    sliced.borderScale = 2.0f;
    list.add(sliced);
    QuadCommand tiled;
    tiled.texture = {902, 1, 8, 8, halves.data(), false};
    // 40 px hold five tiles of 8. At x 54 the offset is 34, and 34 % 8 = 2 falls in the red half;
    // at 58 it is 38 % 8 = 6, in the green half.
    tiled.corners = {glm::vec2(20, 120), glm::vec2(20, 160), glm::vec2(60, 160), glm::vec2(60, 120)};
    tiled.mode = QuadMode::Tiled;
    list.add(tiled);
    draw(list);

    const Pixel green{0, 255, 0, 255};
    // The frame stays 8 px wide (4 texels at 2 px each); stretched whole it
    // would be 53 px wide on the long side.
    // Tiles of 8 px along the row at y 140: red, green, red, green...
    const struct {
        int x, y;
        Pixel colour;
    } expected[] = {
        {23, 60, red}, {40, 60, green}, {176, 60, red}, {100, 23, red}, {100, 96, red}, {100, 60, green},
        {22, 140, red}, {26, 140, green}, {30, 140, red}, {34, 140, green}, {54, 140, red}, {58, 140, green},
    };
    for (const auto& e : expected)
        EXPECT_TRUE(near(at(e.x, e.y), e.colour)) << e.x << ", " << e.y;
}

TEST_F(GlRendererTest, MasksClipNestAndIgnoreAStrayPop)
{
    DrawList list;
    // No mask is open yet, so this pop must leave the later pushes and pops correctly paired.
    list.add(PopMaskCommand{});
    list.add(PushMaskCommand{{0, 0}, {100, 200}});
    // A nested mask is cut by the one around it rather than replacing it: (125, 50) lies inside
    // this rectangle but outside the outer one, and stays black.
    list.add(PushMaskCommand{{50, 0}, {200, 100}});
    list.addRect({}, {0, 0}, {200, 200}, {1, 0, 0, 1});   // only [50,100) x [0,100) shows
    list.add(PopMaskCommand{});
    list.addRect({}, {0, 150}, {200, 200}, {0, 1, 1, 1}); // the outer mask is still open
    list.add(PopMaskCommand{});
    draw(list);

    EXPECT_TRUE(near(at(75, 50), red));
    EXPECT_TRUE(near(at(25, 50), black));
    EXPECT_TRUE(near(at(125, 50), black));
    EXPECT_TRUE(near(at(75, 125), black));
    EXPECT_TRUE(near(at(25, 175), cyan));
    EXPECT_TRUE(near(at(150, 175), black));
}

TEST_F(GlRendererTest, TextDrawsLatinAndCyrillicInItsColourAboveTheBaseline)
{
    DrawList list;
    GlyphRunCommand run;
    run.text = "HЖ";
    run.pixelSize = 40;
    run.origin = {20, 100};
    run.color = {0, 1, 0, 1};
    list.add(run);
    draw(list);

    int inside = 0, outside = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Pixel p = at(x, y);
            // Counts clearly green pixels; the faint edges of the glyphs fall below 128 and are
            // left out.
            if (p[1] < 128 || p[0] > 40 || p[2] > 40)
                continue;
            // The baseline is at y 100 and y grows upwards, so the box is one pixel size high
            // above it and as wide as the atlas measures the text. A green pixel below the
            // baseline or past that width counts as outside.
            bool inBox = x >= 20 && x < 20 + glyphs->measure("", 40, run.text) && y >= 100 && y < 140;
            (inBox ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 300);   // two capitals 40 px high
    EXPECT_EQ(outside, 0);
}

TEST_F(GlRendererTest, MeshesDrawWithTheirTextureAndTheNearerOneWins)
{
    auto mesh = engine::ObjLoader::load(fixtures / "quad.obj");
    auto image = PngFile::read(fixtures / "two_tone.png");
    ASSERT_TRUE(mesh && image);
    DrawList list;
    CameraCommand camera;
    // Two units span the 200 px target, so one unit is 100 px and x 0.75 lands at pixel 175.
    camera.projection = glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f, 0.1f, 10.0f);
    camera.view = glm::lookAt(glm::vec3(0, 0, 5), glm::vec3(0), glm::vec3(0, 1, 0));
    camera.lightDirection = {0, 0, -1};   // straight on: full brightness
    camera.background = {0, 0, 0.5f, 1};
    list.add(camera);
    // A red square in front, drawn first, over the right third.
    MeshCommand front;
    front.mesh = mesh;
    front.color = {1, 0, 0, 1};
    // The scale applies first, then the move. At z 1 this mesh is 4 units from the camera at z 5
    // and the other is 5 away, so the depth test and not the drawing order has to keep it in
    // front.
    front.model = glm::translate(glm::mat4(1.0f), glm::vec3(0.75f, 0, 1)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f, 2, 1));
    list.add(front);
    MeshCommand back;
    back.mesh = mesh;
    back.texture = textureOf(*image, 2);
    back.model = glm::scale(glm::mat4(1.0f), glm::vec3(1.6f));
    list.add(back);
    // Ends the 3D pass; the rectangle after it is placed in target pixels again, not in camera
    // units.
    list.add(OverlayCommand{});
    list.addRect({}, {0, 0}, {10, 10}, {1, 1, 1, 1});
    draw(list);

    EXPECT_TRUE(near(at(60, 150), magenta, 6));   // the texture's top half up
    EXPECT_TRUE(near(at(60, 50), cyan, 6));
    EXPECT_TRUE(near(at(190, 100), red, 6));      // the nearer mesh stays in front
    EXPECT_TRUE(near(at(100, 195), {0, 0, 128, 255}, 2));
    EXPECT_TRUE(near(at(5, 5), {255, 255, 255, 255}));  // the overlay draws over the 3D pass
    // Two triangles for each of the two quads; the overlay rectangle is not counted.
    EXPECT_EQ(renderer->stats().triangles3D, 4);
}

TEST_F(GlRendererTest, TexturesUploadAgainOnlyWhenTheirVersionChanges)
{
    std::vector<std::uint8_t> texels{255, 0, 0, 255};
    TextureRef texture{77, 1, 1, 1, texels.data(), false};
    DrawList list;
    list.addRect(texture, {0, 0}, {200, 200});
    draw(list);
    // Read after the first draw because the shared renderer's count already includes uploads from
    // earlier tests.
    std::uint64_t uploads = renderer->textures().uploads();
    draw(list);
    EXPECT_EQ(renderer->textures().uploads(), uploads);
    EXPECT_TRUE(near(at(100, 100), red));

    // Four bytes replace four bytes, so the vector keeps its buffer and the pointer in the texture
    // reference stays good. The version has to change as well, or the renderer would go on showing
    // the red texel.
    texels = {0, 255, 255, 255};
    list.clear();
    texture.version = 2;
    list.addRect(texture, {0, 0}, {200, 200});
    draw(list);
    EXPECT_EQ(renderer->textures().uploads(), uploads + 1);
    EXPECT_TRUE(near(at(100, 100), cyan));
}

TEST_F(GlRendererTest, AsyncReadbackArrivesInALaterFrameWithTheSamePixels)
{
    DrawList list;
    list.addRect({}, {0, 0}, {100, 50}, {1, 0, 0, 1});
    draw(list);

    AsyncReadback readback;
    std::vector<std::uint8_t> received;
    int calls = 0;
    auto temporary = std::make_unique<RenderTarget>(size, size);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target->framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, temporary->framebuffer());
    // Copies at equal size with nearest filtering, so no pixel is blended and the read-back can be
    // compared exactly with what draw() stored.
    glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    readback.request(*temporary, [&](std::vector<std::uint8_t> p, int w, int h) {
        EXPECT_EQ(w, size);
        EXPECT_EQ(h, size);
        received = std::move(p);
        ++calls;
    });
    temporary.reset();   // the copy does not depend on the target
    // With the GPU finished, slow drawing cannot explain a missing result: the first poll has to
    // hold it back by rule, since callers count on no callback in the frame of the request.
    glFinish();
    readback.poll();
    EXPECT_EQ(calls, 0) << "completed in the frame that asked";
    // Each poll stands for one frame. The limit of 100 ends the test if the callback never comes.
    for (int frame = 0; frame < 100 && calls == 0; ++frame)
        readback.poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(received, pixels);
    EXPECT_EQ(readback.pending(), 0u);
}

TEST_F(GlRendererTest, AFailingReadbackCallbackDoesNotStopTheOthers)
{
    AsyncReadback readback;
    int calls = 0;
    // Queued ahead of the counting request, so its exception is thrown first and must be kept
    // inside poll() for the second callback to run.
    readback.request(*target, [](std::vector<std::uint8_t>, int, int) { throw std::runtime_error("boom"); });
    readback.request(*target, [&](std::vector<std::uint8_t>, int, int) { ++calls; });
    glFinish();
    for (int frame = 0; frame < 100 && calls == 0; ++frame)
        readback.poll();
    EXPECT_EQ(calls, 1);
}
