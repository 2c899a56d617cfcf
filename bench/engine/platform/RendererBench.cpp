// Frame times of the OpenGL renderer at the game's portrait size on the
// machine's OpenGL (under Xvfb: Mesa's software rasteriser). Each iteration
// draws one whole frame into the window, waits for the GPU and swaps.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/GlRenderer.h"
#include "engine/render/MeshData.h"
#include "engine/platform/RenderTarget.h"
#include "engine/platform/SdlWindow.h"

using namespace engine;
using namespace engine::platform;

namespace {

constexpr int width = 540;
constexpr int height = 960;

struct Backend {
    SdlWindow window{[] {
        SdlWindow::Options options;
        options.vsync = false;
        return options;
    }()};
    GlyphAtlas glyphs;
    GlRenderer renderer{glyphs};
};

Backend& backend()
{
    static Backend instance;
    return instance;
}

// A few card pictures, as a screen of item cards uses.
std::vector<std::vector<std::uint8_t>> makeTextures(int count, int side)
{
    std::vector<std::vector<std::uint8_t>> textures;
    for (int t = 0; t < count; ++t) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side * 4);
        for (int i = 0; i < side * side; ++i) {
            pixels[i * 4 + 0] = static_cast<std::uint8_t>(40 * t + i % side);
            pixels[i * 4 + 1] = static_cast<std::uint8_t>(i / side);
            pixels[i * 4 + 2] = static_cast<std::uint8_t>(200 - 20 * t);
            pixels[i * 4 + 3] = 255;
        }
        textures.push_back(std::move(pixels));
    }
    return textures;
}

void drawFrame(Backend& b, const DrawList& list)
{
    RenderTarget::bindDefault(width, height);
    b.renderer.clear({0.1f, 0.1f, 0.12f, 1.0f});
    b.renderer.render(list, width, height);
    b.renderer.endFrame();
    glFinish();
    b.window.swap();
}

// A canvas of `elements` images and as many texts: item cards in a scrolling
// grid, each a sliced frame picture and a label, overlapping as a dense grid does.
void BM_CanvasImagesAndTexts(benchmark::State& state)
{
    Backend& b = backend();
    int elements = static_cast<int>(state.range(0));
    auto textures = makeTextures(6, 64);
    DrawList list;
    for (int i = 0; i < elements; ++i) {
        float x = static_cast<float>((i * 37) % (width - 60));
        float y = static_cast<float>((i * 53) % (height - 40));
        const auto& pixels = textures[i % textures.size()];
        QuadCommand card;
        card.texture = {static_cast<std::uint64_t>(1 + i % textures.size()), 1, 64, 64, pixels.data(), true};
        card.corners = {glm::vec2(x, y), glm::vec2(x, y + 40), glm::vec2(x + 60, y + 40), glm::vec2(x + 60, y)};
        card.mode = i % 2 == 0 ? QuadMode::Sliced : QuadMode::Simple;
        card.border = {8, 8, 8, 8};
        list.add(card);
        GlyphRunCommand label;
        label.text = i % 3 == 0 ? "Кейс " + std::to_string(i) : "AK-47 " + std::to_string(i);
        label.pixelSize = 14;
        label.origin = {x + 4, y + 6};
        label.color = {1, 1, 1, 1};
        list.add(label);
    }
    drawFrame(b, list);   // rasterise the glyphs and upload the textures once
    for (auto _ : state)
        drawFrame(b, list);
    state.counters["drawCalls"] = b.renderer.stats().drawCalls;
    state.counters["triangles"] = b.renderer.stats().triangles2D;
}
BENCHMARK(BM_CanvasImagesAndTexts)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A lit, textured sphere of about `triangles` triangles filling most of the view.
std::shared_ptr<MeshData> makeSphere(int triangles)
{
    int rings = static_cast<int>(std::sqrt(triangles / 2.0));
    int segments = triangles / (2 * rings);
    auto mesh = std::make_shared<MeshData>();
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / rings;
        float theta = v * 3.14159265f;
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / segments;
            float phi = u * 6.2831853f;
            glm::vec3 p(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            mesh->vertices.push_back({p, p, {u, v}});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            std::uint32_t a = r * (segments + 1) + s, b = a + segments + 1;
            mesh->indices.insert(mesh->indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return mesh;
}

void BM_MeshScene(benchmark::State& state)
{
    Backend& b = backend();
    auto mesh = makeSphere(static_cast<int>(state.range(0)));
    auto textures = makeTextures(1, 256);
    float angle = 0.0f;
    for (auto _ : state) {
        DrawList list;
        CameraCommand camera;
        camera.projection = glm::perspective(glm::radians(50.0f), float(width) / height, 0.1f, 20.0f);
        camera.view = glm::lookAt(glm::vec3(0, 0, 3), glm::vec3(0), glm::vec3(0, 1, 0));
        list.add(camera);
        MeshCommand sphere;
        sphere.mesh = mesh;
        sphere.texture = {100, 1, 256, 256, textures[0].data(), true};
        sphere.model = glm::rotate(glm::mat4(1.0f), angle += 0.01f, glm::vec3(0, 1, 0));
        list.add(sphere);
        drawFrame(b, list);
    }
    state.counters["triangles"] = b.renderer.stats().triangles3D;
}
BENCHMARK(BM_MeshScene)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
