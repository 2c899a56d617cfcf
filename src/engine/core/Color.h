#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A colour with float channels in [0, 1]. In scene files: [r, g, b, a] or
// "#RRGGBB" / "#RRGGBBAA".
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;

    // Parses "#RRGGBB" (alpha 1) or "#RRGGBBAA", hex digits of either case;
    // none for any other text.
    static std::optional<Color> fromHex(std::string_view text);
    // "#RRGGBBAA" in upper-case hex, each channel as toByte gives it.
    std::string toHex() const;

    // A channel as a byte: clamped to [0, 1] (NaN counts as 0), times 255,
    // rounded.
    static std::uint8_t toByte(float channel);
};

} // namespace engine
