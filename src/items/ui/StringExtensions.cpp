#include "items/ui/StringExtensions.h"

#include "engine/render/Colors.h"

#include <algorithm>
#include <cmath>

namespace {
int channelByte(float value)
{
    if (!(value >= 0.0f)) // NaN counts as 0
        value = 0.0f;
    return static_cast<int>(std::lround(std::min(value, 1.0f) * 255.0f));
}
} // namespace

std::string StringExtensions::AddColor(const std::string& text, const engine::Color& col)
{
    return "<color=" + ColorHexFromVeskoColor(col) + ">" + text + "</color>";
}

std::string StringExtensions::ColorHexFromVeskoColor(const engine::Color& col)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex = "#";
    for (float channel : {col.r, col.g, col.b, col.a}) {
        int byte = channelByte(channel);
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

engine::Color StringExtensions::fromBytes(int red, int green, int blue, int alpha)
{
    return engine::Color{red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
}

std::string StringExtensions::AddColorHex(const std::string& text, std::string_view hex)
{
    std::optional<engine::Color> colour = engine::Colors::parse(hex);
    return colour ? AddColor(text, *colour) : text;
}
