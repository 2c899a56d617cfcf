#pragma once

#include "engine/core/Color.h"

#include <string>
#include <string_view>

// Colour tags of the rich-text markup, for labels that colour part of their
// text. Stateless; safe from any thread.
class StringExtensions {
public:
    // `text` wrapped in "<color=#RRGGBBAA>" ... "</color>".
    static std::string AddColor(const std::string& text, const engine::Color& col);
    // "#" and eight upper-case hexadecimal digits, red, green, blue, alpha
    // (engine::Color::toHex).
    static std::string ColorHexFromVeskoColor(const engine::Color& col);
    // AddColor with a colour written "#RRGGBB" or "#RRGGBBAA"; a text that is
    // no colour leaves `text` unwrapped.
    static std::string AddColorHex(const std::string& text, std::string_view hex);
    // The colour of an 8-bit channel quadruple, for tables kept as 0..255.
    static engine::Color fromBytes(int red, int green, int blue, int alpha = 255);
};
