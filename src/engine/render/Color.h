#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// An 8-bit RGBA colour, the texel format of every texture.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
};

// A colour with float channels, normally in [0, 1].
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // Each channel clamped to [0, 1], times 255, rounded.
    Color32 toColor32() const;
    static Color fromColor32(Color32 c);

    // Parses "#RRGGBB", "#RRGGBBAA" (hex, either case) or one of the colour
    // names the rich-text markup knows ("red", "white", ...). None otherwise.
    static std::optional<Color> parse(std::string_view text);

    // "#RRGGBBAA" in upper-case hex.
    std::string toHex() const;
};

} // namespace engine
