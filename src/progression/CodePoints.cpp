/*
 * Converts between UTF-8 bytes and code points and classifies code points by fixed ranges.
 * Decoding checks each sequence completely before accepting it, so encoding and the range tests
 * can work on plain numbers.
 */
#include "progression/CodePoints.h"

std::vector<char32_t> CodePoints::decode(std::string_view text, bool keepInvalid)
{
    std::vector<char32_t> points;
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        size_t length = byte < 0x80 ? 1 : (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : (byte & 0xF8) == 0xF0 ? 4 : 0;
        char32_t point = length == 1 ? byte : length == 2 ? (byte & 0x1F) : length == 3 ? (byte & 0x0F) : (byte & 0x07);
        // The length check comes before the continuation bytes are read, which keeps text[i + k]
        // inside the text.
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        // The smallest code point that needs each length, indexed by length. It rejects overlong
        // forms: C0 80 decodes to 0, which is below 0x80. Surrogates and values above 0x10FFFF
        // fail in the next line.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && point >= kSmallest[length] && point <= 0x10FFFF && !(point >= 0xD800 && point <= 0xDFFF);
        if (valid) {
            points.push_back(point);
            i += length;
        } else {
            if (keepInvalid)
                points.push_back(0xFFFD);
            // Only one byte is skipped, so a valid character after a broken lead byte survives: E2
            // 41 gives U+FFFD and then "A". A cut-off E2 82 gives U+FFFD twice.
            ++i;
        }
    }
    return points;
}

// Expects points in the range decode produces. Each branch puts the top bits in the lead byte and
// six bits in each following byte: U+0416 becomes D0 96.
std::string CodePoints::encode(const std::vector<char32_t>& points)
{
    std::string text;
    for (char32_t point : points) {
        if (point < 0x80) {
            text += static_cast<char>(point);
        } else if (point < 0x800) {
            text += static_cast<char>(0xC0 | (point >> 6));
            text += static_cast<char>(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            text += static_cast<char>(0xE0 | (point >> 12));
            text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (point >> 18));
            text += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (point & 0x3F));
        }
    }
    return text;
}

char32_t CodePoints::lower(char32_t p)
{
    if (p >= 'A' && p <= 'Z')
        return p + 32;
    // U+00D7 is the multiplication sign, which sits among the capitals but has no lower case.
    if (p >= 0xC0 && p <= 0xDE && p != 0xD7)
        return p + 32;
    // Here capitals are even and the small letter follows: U+0100 gives U+0101. In the next block
    // the parity flips, so U+0141 gives U+0142.
    if ((p >= 0x100 && p <= 0x137) || (p >= 0x14A && p <= 0x177))
        return p % 2 == 0 ? p + 1 : p;
    if ((p >= 0x139 && p <= 0x148) || (p >= 0x179 && p <= 0x17E))
        return p % 2 == 1 ? p + 1 : p;
    // The small form of this capital lies back in Latin-1, outside the pair pattern.
    if (p == 0x178)
        return 0xFF;
    if (p >= 0x400 && p <= 0x40F)
        return p + 0x50;
    if (p >= 0x410 && p <= 0x42F)
        return p + 0x20;
    // The gap from U+0482 to U+0489 holds a sign and combining marks, which have no case.
    if ((p >= 0x460 && p <= 0x481) || (p >= 0x48A && p <= 0x4BF) || (p >= 0x4D0 && p <= 0x52F))
        return p % 2 == 0 ? p + 1 : p;
    // This capital's partner is at the end of the block, which shifts the pairs between them to
    // odd capitals.
    if (p == 0x4C0)
        return 0x4CF;
    if (p >= 0x4C1 && p <= 0x4CE)
        return p % 2 == 1 ? p + 1 : p;
    return p;
}

bool CodePoints::isSpace(char32_t p)
{
    return p == ' ' || (p >= 0x09 && p <= 0x0D) || p == 0x85 || p == 0xA0 || p == 0x1680 ||
           (p >= 0x2000 && p <= 0x200A) || p == 0x2028 || p == 0x2029 || p == 0x202F || p == 0x205F || p == 0x3000;
}

bool CodePoints::isWordCharacter(char32_t p)
{
    if (p < 0x80)
        return (p >= 'a' && p <= 'z') || (p >= 'A' && p <= 'Z') || (p >= '0' && p <= '9') || p == '_';
    if (p < 0xC0)
        return p == 0xAA || p == 0xB5 || p == 0xBA;
    if (p == 0xD7 || p == 0xF7)
        return false;
    // From here on the test is reversed: a code point counts unless it is listed. The exceptions
    // are Greek and Armenian punctuation and white space.
    if (p < 0x2000)
        return p != 0x37E && p != 0x387 && !(p >= 0x55A && p <= 0x55F) && p != 0x589 && !isSpace(p);
    // Punctuation, symbols, arrows, boxes and the like.
    if (p <= 0x2BFF || (p >= 0x2E00 && p <= 0x2E7F) || (p >= 0x3000 && p <= 0x303F) ||
        (p >= 0xFE30 && p <= 0xFE4F) || (p >= 0xFF00 && p <= 0xFF0F) || (p >= 0xFFF0 && p <= 0xFFFF) ||
        (p >= 0x1F000 && p <= 0x1FAFF))
        return false;
    return true;
}
