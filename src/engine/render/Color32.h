#pragma once

#include <cstdint>

namespace engine {

// An 8-bit RGBA colour, the texel format of every texture.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
};

} // namespace engine
