#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class FontFace;

// A TrueType font with real metrics, for layout (preferred widths, line
// heights), measured with FreeType (FontFace) exactly as wide as the window
// draws it. Works without a video device. Main thread only.
//
// Fonts are found by name: first "fonts/<name>" (.ttf, .otf) under the
// resources folder, then the system's DejaVu folder. The default font,
// "DejaVuSans", covers Latin and Cyrillic.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The font `name`, loaded once and shared; null, logged, when no file
    // for it exists or it cannot be read.
    static std::shared_ptr<Font> load(std::string_view name);
    static std::shared_ptr<Font> defaultFont() { return load("DejaVuSans"); }

    const std::string& name() const { return name_; }

    // Width in pixels of one line of UTF-8 text at `pixelSize` (no markup;
    // strip tags first). 0 for empty text; an undrawable text is logged and
    // measured as 0.
    float measure(std::string_view text, int pixelSize);
    // Distance between two baselines at `pixelSize`.
    float lineHeight(int pixelSize);

private:
    Font(std::string name, std::filesystem::path file);
    // The face at `pixelSize`, opened on first use; null (logged once) when
    // it cannot be opened.
    FontFace* face(int pixelSize);

    std::string name_;
    std::filesystem::path file_;
    std::map<int, std::unique_ptr<FontFace>> faces_;
};

} // namespace engine
