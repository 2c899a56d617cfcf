#pragma once

#include <string>

// Numbers as the screens print them, locale-free with a point.
class PriceText {
public:
    // Two decimals: 20.8 gives "20.80".
    static std::string fixed2(float value);
    // The shortest text that reads back as the same float, without an
    // exponent: 2.5 gives "2.5", 100 gives "100".
    static std::string shortest(float value);
};
