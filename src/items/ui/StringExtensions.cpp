/*
 * Builds rich-text colour tags from colours or hexadecimal text, and colours from byte channels.
 */
#include "items/ui/StringExtensions.h"

#include "engine/render/Colors.h"


std::string StringExtensions::AddColor(const std::string& text, const engine::Color& col)
{
    return "<color=" + ColorHexFromVeskoColor(col) + ">" + text + "</color>";
}

std::string StringExtensions::ColorHexFromVeskoColor(const engine::Color& col)
{
    return col.toHex();
}

engine::Color StringExtensions::fromBytes(int red, int green, int blue, int alpha)
{
    // Dividing by a float maps 0..255 to 0..1, so 255 gives exactly 1; integer division would turn
    // 254 into 0. Values outside the range are not clamped.
    return engine::Color{red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
}

std::string StringExtensions::AddColorHex(const std::string& text, std::string_view hex)
{
    std::optional<engine::Color> colour = engine::Colors::parse(hex);
    return colour ? AddColor(text, *colour) : text;
}
