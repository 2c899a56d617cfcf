/*
 * Formats with std::to_chars into a stack buffer; 64 bytes suffice, as a float's widest
 * two-decimal text takes 43: sign, 39 digits, point, two decimals.
 */
#include "items/PriceText.h"

#include <charconv>

std::string PriceText::fixed2(float value)
{
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::fixed, 2).ptr;
    return std::string(buffer, end);
}

std::string PriceText::shortest(float value)
{
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    return std::string(buffer, end);
}
