#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// The rich-text colour markup: "<color=#RRGGBBAA>text</color>" (also
// "#RRGGBB" and colour names), nestable.
//
// Parsing never fails: a tag that is malformed (unknown colour, unclosed
// bracket), a closing tag with no opening one and an opening tag never closed
// are all drawn as the literal text they are.
class RichText {
public:
    // A stretch of text in one colour; no colour means the text's own colour.
    struct Run {
        std::string text;
        std::optional<Color> color;
        bool operator==(const Run&) const = default;
    };

    // The runs of `markup` in order; adjacent runs of one colour are merged,
    // empty ones dropped.
    static std::vector<Run> parse(std::string_view markup);

    // The text as drawn, without the tags that take effect.
    static std::string visibleText(std::string_view markup);
};

} // namespace engine
