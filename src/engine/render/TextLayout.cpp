/*
 * Turns coloured runs into drawn lines and a pixel size. The runs are first flattened into hard
 * lines whose bytes remember their run, so wrapping works on plain bytes and colours are put back
 * at the end. One trial breaks the whole text at one pixel size and says whether it fits. Best fit
 * repeats that trial in a binary search, and a last trial at the chosen size supplies the byte
 * ranges to emit. All measuring goes through the caller's functions, and nothing is kept between
 * calls.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// The text of one hard line with, for every byte, the run it came from.
struct FlatLine {
    std::string text;
    // As long as `text`: run[i] indexes the runs vector that was given to hardLines, so toRuns
    // must get that same vector.
    std::vector<int> run;
};

std::vector<FlatLine> hardLines(const std::vector<RichText::Run>& runs)
{
    // Starting with one line makes empty input give one empty line; "a\n" gives two, the second
    // empty.
    std::vector<FlatLine> lines(1);
    for (std::size_t r = 0; r < runs.size(); ++r)
        for (char c : runs[r].text) {
            if (c == '\n') {
                lines.emplace_back();
                continue;
            }
            lines.back().text.push_back(c);
            lines.back().run.push_back(static_cast<int>(r));
        }
    return lines;
}

// Bytes [begin, end) of a hard line as runs of their colours.
std::vector<RichText::Run> toRuns(const FlatLine& line, std::size_t begin, std::size_t end,
                                  const std::vector<RichText::Run>& runs)
{
    std::vector<RichText::Run> out;
    for (std::size_t i = begin; i < end; ++i) {
        // At the first byte `out` is empty, so run[i - 1] is read only for i > begin. Neighbouring
        // runs of equal colour stay separate.
        if (out.empty() || line.run[i] != line.run[i - 1])
            out.push_back({"", runs[line.run[i]].color});
        out.back().text.push_back(line.text[i]);
    }
    return out;
}

// True for the second and later bytes of a UTF-8 character (10xxxxxx); a cut in front of such a
// byte would split the character.
bool continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

struct Broken {
    std::vector<std::pair<std::size_t, std::size_t>> ranges;  // byte ranges of the drawn lines
    // Also set when a single character is wider than the box; attempt() then reports that the text
    // does not fit.
    bool brokeAWord = false;
};

// Greedy wrapping of one hard line to `width` pixels.
Broken wrapLine(const std::string& text, float width, const std::function<float(std::string_view)>& measure)
{
    Broken result;
    std::size_t start = 0;
    const std::size_t size = text.size();
    while (true) {
        // Blanks at a wrap are skipped, but those that open the hard line are kept, because no
        // range exists yet.
        while (start < size && text[start] == ' ' && !result.ranges.empty())
            ++start;
        if (start >= size) {
            // An empty hard line still yields one empty range, so it keeps its height in the
            // layout.
            if (result.ranges.empty())
                result.ranges.push_back({start, start});
            return result;
        }
        // The longest run of whole words from `start` that fits.
        std::size_t end = start, fitted = start;
        while (end < size) {
            std::size_t next = end;
            while (next < size && text[next] == ' ')
                ++next;
            while (next < size && text[next] != ' ')
                ++next;
            // A word is measured together with the blanks before it. With 10-pixel characters and
            // width 50, "ab cd ef" takes "ab cd" (50), stops at 80, and gives the ranges {0, 5}
            // and {6, 8}.
            if (measure(std::string_view(text).substr(start, next - start)) > width && fitted > start)
                break;
            if (measure(std::string_view(text).substr(start, next - start)) > width) {
                // One word wider than the box: as many characters as fit, at least one.
                result.brokeAWord = true;
                // Taking one whole character even if it is too wide makes `start` advance, without
                // which the outer loop would not end.
                std::size_t cut = start + 1;
                while (cut < size && continuation(text[cut]))
                    ++cut;
                // Grows the cut by whole characters: "abcdef" at 10 pixels each and width 35 stops
                // at 40, so the cut is 3 and "def" goes to the next line.
                for (std::size_t probe = cut; probe < next;) {
                    std::size_t after = probe + 1;
                    while (after < size && continuation(text[after]))
                        ++after;
                    if (measure(std::string_view(text).substr(start, after - start)) > width)
                        break;
                    cut = probe = after;
                }
                fitted = cut;
                break;
            }
            fitted = end = next;
        }
        // Trailing blanks leave the drawn range only; the next line still starts from `fitted`,
        // behind them.
        std::size_t drawnEnd = fitted;
        while (drawnEnd > start && text[drawnEnd - 1] == ' ')
            --drawnEnd;
        result.ranges.push_back({start, drawnEnd});
        start = fitted;
    }
}

struct Attempt {
    // The ranges are offsets into their own hard line, so its index travels with them.
    std::vector<std::pair<std::size_t, std::vector<std::pair<std::size_t, std::size_t>>>> lines;  // hard line, ranges
    std::size_t count = 0;
    bool fits = true;
};

// Breaks the text at one pixel size. The ranges are complete even when `fits` is false, since
// layout() draws them if no size fits.
Attempt attempt(const std::vector<FlatLine>& hard, const TextLayout::Options& options,
                const TextLayout::Measures& measures, int pixelSize)
{
    Attempt result;
    auto measure = [&](std::string_view text) { return measures.width(pixelSize, text); };
    for (std::size_t h = 0; h < hard.size(); ++h) {
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
        if (options.wrap) {
            Broken broken = wrapLine(hard[h].text, options.width, measure);
            result.fits = result.fits && !broken.brokeAWord;
            ranges = std::move(broken.ranges);
        } else {
            ranges.push_back({0, hard[h].text.size()});
            // The 0.01 pixel slack keeps float rounding from rejecting a line exactly as wide as
            // the box.
            result.fits = result.fits && measure(hard[h].text) <= options.width + 0.01f;
        }
        result.count += ranges.size();
        result.lines.push_back({h, std::move(ranges)});
    }
    const float height = measures.lineSkip(pixelSize) * static_cast<float>(result.count);
    result.fits = result.fits && height <= options.height + 0.01f;
    return result;
}

} // namespace

int TextLayout::pixelSize(int size, float scale)
{
    // Rounds to the nearest pixel: 14 at scale 1.5 gives 21, and 10 at 0.01 rounds to 0 and is
    // raised to 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
}

TextLayout::Result TextLayout::layout(const std::vector<RichText::Run>& runs, const Options& options,
                                      const Measures& measures)
{
    const std::vector<FlatLine> hard = hardLines(runs);
    int size = options.fontSize;
    if (options.bestFit) {
        // The largest size that fits; fitting shrinks with the size.
        int low = std::min(options.minSize, options.maxSize), high = std::max(options.minSize, options.maxSize);
        // Stays the result when no probe fits.
        size = low;
        // If sizes up to 22 fit in 10 to 40, the probes are 25 (no), 17, 21 (yes), 23 (no) and 22
        // (yes).
        while (low <= high) {
            int middle = low + (high - low) / 2;
            if (attempt(hard, options, measures, pixelSize(middle, options.scale)).fits) {
                size = middle;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
    }
    Result result;
    result.pixelSize = pixelSize(size, options.scale);
    // Run again because the last probe of the search may have been a size that did not fit.
    const Attempt chosen = attempt(hard, options, measures, result.pixelSize);
    const float lineSkip = measures.lineSkip(result.pixelSize);
    for (const auto& [h, ranges] : chosen.lines)
        for (const auto& [begin, end] : ranges) {
            // Tests the bottom of the line about to be added: with a skip of 20 and a height of
            // 50, the third line needs 60 and ends the layout.
            bool below = lineSkip * static_cast<float>(result.lines.size() + 1) > options.height + 0.01f;
            if (options.truncate && below && !result.lines.empty())
                return result;
            result.lines.push_back(toRuns(hard[h], begin, end, runs));
        }
    return result;
}

} // namespace engine
