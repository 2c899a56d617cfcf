#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/render/Color32.h"

namespace engine {

// Conversions between the float colour, its 8-bit form and colour texts.
class Colors {
public:
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // Each channel as Color::toByte gives it.
    static Color32 toColor32(const Color& color);
    static Color fromColor32(Color32 color);

    // Parses "#RRGGBB", "#RRGGBBAA" (hex, either case) or one of the colour
    // names the rich-text markup knows ("red", "white", ...). None otherwise.
    static std::optional<Color> parse(std::string_view text);
};

} // namespace engine
