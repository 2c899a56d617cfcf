/*
 * Changes letter case byte by byte with fixed ASCII ranges, so the result does not depend on the
 * process locale. Both conversions keep the length of the text.
 */
#include "items/TextCase.h"

namespace {

bool isUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
char toLower(unsigned char c) { return isUpper(c) ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c); }
char toUpper(unsigned char c) { return isLower(c) ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c); }
// The parameter is unsigned because a signed char would make bytes from 0x80 up negative and fail
// this test, splitting UTF-8 words.
bool isWordByte(unsigned char c) { return c >= 0x80 || isUpper(c) || isLower(c) || (c >= '0' && c <= '9'); }

} // namespace

std::string TextCase::lower(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = toLower(static_cast<unsigned char>(c));
    return result;
}

std::string TextCase::title(std::string_view text)
{
    std::string result(text);
    size_t i = 0;
    while (i < result.size()) {
        if (!isWordByte(static_cast<unsigned char>(result[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        bool hasLower = false;
        for (; end < result.size() && isWordByte(static_cast<unsigned char>(result[end])); ++end)
            if (isLower(static_cast<unsigned char>(result[end])))
                hasLower = true;
        // One lower-case ASCII letter is enough to recase the whole word: "vHS" becomes "Vhs",
        // while "2nd" stays the same because its first byte is a digit.
        if (hasLower) {
            result[i] = toUpper(static_cast<unsigned char>(result[i]));
            for (size_t k = i + 1; k < end; ++k)
                result[k] = toLower(static_cast<unsigned char>(result[k]));
        }
        i = end;
    }
    return result;
}
