/*
 * Exposes the text settings as fields and measures the space the text would like. Both
 * measurements split at line breaks and use the font at fontSize, without considering wrapping or
 * best-fit sizing; a font that fails to load measures as 0.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/render/RichText.h"

namespace engine {

namespace {

// The views point into `text`, which must outlive them. There is always at least one line, and a
// trailing break adds an empty one: "a\n" gives "a" and "".
std::vector<std::string_view> lines(const std::string& text)
{
    std::vector<std::string_view> result;
    std::string_view rest = text;
    while (true) {
        const auto end = rest.find('\n');
        result.push_back(rest.substr(0, end));
        if (end == std::string_view::npos)
            return result;
        rest.remove_prefix(end + 1);
    }
}

} // namespace

void Text::describe(ComponentType::Builder<Text>& type)
{
    describeGraphic(type);
    type.field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("supportRichText", &Text::supportRichText)
        .field("horizontalOverflow", &Text::horizontalOverflow)
        .field("verticalOverflow", &Text::verticalOverflow)
        .field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .field("resizeTextMinSize", &Text::resizeTextMinSize)
        .field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

std::string Text::displayedText() const
{
    return supportRichText ? RichText::visibleText(text) : text;
}

float Text::preferredWidth() const
{
    const auto face = Font::load(font);
    if (!face)
        return 0.0f;
    // Held in a local because the line views refer to its characters; markup is removed first so
    // that tags add no width.
    const std::string shown = displayedText();
    float widest = 0.0f;
    for (std::string_view line : lines(shown))
        widest = std::max(widest, face->measure(line, fontSize));
    return widest;
}

float Text::preferredHeight() const
{
    const auto face = Font::load(font);
    // Empty text would otherwise count as one line and take up a line's height.
    if (!face || text.empty())
        return 0.0f;
    return face->lineHeight(fontSize) * static_cast<float>(lines(text).size());
}

} // namespace engine
