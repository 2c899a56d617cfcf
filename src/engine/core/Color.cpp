/*
 * Converts colours between float channels and hex text, going through one byte per channel, so a
 * round trip keeps only 256 steps.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<Color> Color::fromHex(std::string_view text)
{
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    // Alpha keeps this 1 when the text has only six digits.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // 7 characters give 3 channels, 9 give 4.
    size_t channelCount = (text.size() - 1) / 2;
    for (size_t channel = 0; channel < channelCount; ++channel) {
        int high = hexDigit(text[1 + 2 * channel]);
        int low = hexDigit(text[2 + 2 * channel]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "80" is 8 * 16 + 0 = 128, so the channel becomes about 0.502.
        channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::toHex() const
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out = "#";
    for (float channel : {r, g, b, a}) {
        const std::uint8_t byte = toByte(channel);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0F];
    }
    return out;
}

std::uint8_t Color::toByte(float channel)
{
    // Written as a negated comparison so that NaN, which fails every comparison, also ends here
    // and never reaches lround.
    if (!(channel >= 0.0f))
        return 0;
    // 0.5 gives 127.5, which lround takes to 128.
    return static_cast<std::uint8_t>(std::lround(std::min(channel, 1.0f) * 255.0f));
}

} // namespace engine
