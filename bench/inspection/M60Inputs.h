#pragma once

// The inputs of the compositing benchmarks: the 2048 x 2048 m60 skin, a
// pattern texture, a banded mask, four sticker pictures and the m60's four
// sticker places, from the generated content.

#include <array>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/WorkerPool.h"
#include "engine/render/Compositor.h"
#include "engine/render/StickerPlacement.h"
#include "engine/render/Texture.h"

struct M60Inputs {
    std::shared_ptr<engine::Texture> base = generated("packs/textures_bundle/m60Copper.png");
    std::shared_ptr<engine::Texture> pattern = generated("resources/Patterns/Textures/genesis.png");
    std::shared_ptr<engine::Texture> mask = bandMask(256);
    std::array<std::shared_ptr<engine::Texture>, 4> stickers{
        generated("resources/Stickers/Applied/BrightDot.png"), generated("resources/Stickers/Applied/MoonArc.png"),
        generated("resources/Stickers/Applied/StarBurst.png"), generated("resources/Stickers/Applied/MistyMoon.png")};
    std::vector<engine::StickerPlacement> places{
        {100, {952, 672}}, {80, {226, 1975}}, {80, {1282, 1736}}, {120, {1382, 1732}}};

    // Paints once as the inspection does (the pattern pass, then the
    // stickers on its result) and steps frames until the result arrives.
    std::shared_ptr<engine::Texture> paint(engine::Compositor& compositor, engine::Engine& engine,
                                           const engine::Object& owner) const
    {
        std::shared_ptr<engine::Texture> result;
        compositor.combinePattern(owner, "paint", base, mask, pattern, 1.0f / 32.0f, 1.0f / 32.0f,
                                  [&](std::shared_ptr<engine::Texture> patterned) {
                                      compositor.stampStickers(owner, "paint", patterned, places, stickers,
                                                               [&](std::shared_ptr<engine::Texture> done) { result = done; });
                                  });
        while (!result) {
            engine.workers().waitIdle();
            engine.step(0.0f);
        }
        return result;
    }

    static std::shared_ptr<engine::Texture> generated(const std::string& relative)
    {
        auto texture = engine::Texture::loadPng(std::filesystem::path(CASEROLL_GENERATED_CONTENT_DIR) / relative);
        if (!texture)
            throw std::runtime_error("missing generated picture " + relative);
        return texture;
    }

    // A mask in diagonal bands, half of them patterned.
    static std::shared_ptr<engine::Texture> bandMask(int size)
    {
        auto mask = std::make_shared<engine::Texture>(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                mask->setPixel(x, y,
                               ((x + y) / 96) % 2 ? engine::Color32{255, 0, 0, 255} : engine::Color32{0, 0, 0, 255});
        mask->apply();
        return mask;
    }
};
