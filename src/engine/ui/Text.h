#pragma once

#include <string>

#include "engine/core/TextSource.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A label: a text in a font at a size, aligned in the element's rectangle,
// with the rich-text colour markup when supportRichText is set.
//
// Widths and heights come from the real font's metrics (Font); a font that
// cannot be found is logged and measures as 0.
class Text : public Graphic, public TextSource {
public:
    enum class Alignment {
        UpperLeft = 0, UpperCenter, UpperRight,
        MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight
    };

    // How lines longer than the box are drawn (docs/ui-toolkit.md, "Text
    // overflow"): broken at blanks, or running past the box.
    enum class HorizontalOverflow { Wrap = 0, Overflow = 1 };
    // How lines below the box are drawn: dropped, or running past the box.
    enum class VerticalOverflow { Truncate = 0, Overflow = 1 };

    std::string text;
    std::string font = "DejaVuSans";
    int fontSize = 14;
    Alignment alignment = Alignment::UpperLeft;
    bool supportRichText = true;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Overflow;
    VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
    // Best fit: the size is the largest in [resizeTextMinSize,
    // resizeTextMaxSize] at which the text fits its box; fontSize is unused.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    static void describe(ComponentType::Builder<Text>& type);

    // The text as drawn: tags that take effect removed when rich text is on.
    std::string displayedText() const override;

    // The width of the widest line, and the height of all lines, at fontSize.
    float preferredWidth() const;
    float preferredHeight() const;
};

} // namespace engine
