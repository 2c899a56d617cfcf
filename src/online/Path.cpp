/*
 * Checks path segments and turns paths into text. checkSegment() rejects empty, overlong and
 * forbidden segments and leaves the first reason found in its out argument, calling isValidUtf8()
 * last. join() puts segments together without checking them, and quoted() renders arbitrary bytes
 * as a JSON string.
 */
#include "online/Path.h"

#include <nlohmann/json.hpp>

namespace online {

bool Path::isValidUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        uint32_t codePoint = 0;
        if (byte < 0x80) {
            ++i;
            continue;
        } else if ((byte & 0xE0) == 0xC0) {
            length = 2;
            codePoint = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            codePoint = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            codePoint = byte & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // The smallest code point allowed for each sequence length, indexed by that length, so
        // overlong forms fail: the bytes C0 AF decode to 0x2F, which is below 0x80. Surrogates and
        // values above 0x10FFFF fail too.
        static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

bool Path::checkSegment(std::string_view segment, std::string& why)
{
    if (segment.empty()) {
        why = "empty segment";
        return false;
    }
    if (segment.size() > kMaxSegmentBytes) {
        why = "segment longer than " + std::to_string(kMaxSegmentBytes) + " bytes";
        return false;
    }
    for (char c : segment) {
        // Goes through unsigned char because, where char is signed, the bytes of non-ASCII text
        // are negative and would count as control characters below 32.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127) {
            why = "control character in segment";
            return false;
        }
        if (c == '.' || c == '$' || c == '#' || c == '[' || c == ']' || c == '/') {
            why = std::string("character '") + c + "' in segment";
            return false;
        }
    }
    if (!isValidUtf8(segment)) {
        why = "segment is not valid UTF-8";
        return false;
    }
    return true;
}

std::string Path::join(const std::vector<std::string>& segments)
{
    std::string path;
    for (const std::string& segment : segments) {
        if (!path.empty())
            path += '/';
        path += segment;
    }
    return path;
}

std::string Path::quoted(std::string_view text)
{
    return nlohmann::json(std::string(text)).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

} // namespace online
