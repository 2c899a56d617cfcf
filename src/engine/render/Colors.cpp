/*
 * Converts colours between float and 8-bit channels and parses colour text, looking up plain names
 * in a fixed table and leaving anything that starts with "#" to Color::fromHex.
 */
#include "engine/render/Colors.h"

#include <array>

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    Color32 value;
};

// Names match exactly, so "Red" is not found. "green" is the half-bright 128; full green is
// "lime".
constexpr std::array<NamedColor, 16> kNamedColors{{
    {"black", {0, 0, 0, 255}},        {"blue", {0, 0, 255, 255}},
    {"brown", {165, 42, 42, 255}},    {"cyan", {0, 255, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},   {"green", {0, 128, 0, 255}},
    {"grey", {128, 128, 128, 255}},   {"lightblue", {173, 216, 230, 255}},
    {"lime", {0, 255, 0, 255}},       {"magenta", {255, 0, 255, 255}},
    {"maroon", {128, 0, 0, 255}},     {"orange", {255, 165, 0, 255}},
    {"purple", {128, 0, 128, 255}},   {"red", {255, 0, 0, 255}},
    {"white", {255, 255, 255, 255}},  {"yellow", {255, 255, 0, 255}},
}};

} // namespace

Color32 Colors::toColor32(const Color& color)
{
    return {Color::toByte(color.r), Color::toByte(color.g), Color::toByte(color.b), Color::toByte(color.a)};
}

Color Colors::fromColor32(Color32 color)
{
    // Dividing by a float keeps the fraction: 128 becomes about 0.502, where integer division
    // would give 0.
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

std::optional<Color> Colors::parse(std::string_view text)
{
    // Must come first, since front() on an empty view is undefined.
    if (text.empty())
        return std::nullopt;
    if (text.front() != '#') {
        for (const NamedColor& named : kNamedColors) {
            if (named.name == text)
                return fromColor32(named.value);
        }
        return std::nullopt;
    }
    return Color::fromHex(text);
}

} // namespace engine
