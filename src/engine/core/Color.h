#pragma once

#include <optional>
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
};

} // namespace engine
