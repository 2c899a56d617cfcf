#include "engine/render/Font.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/render/Utf8.h"
#include "engine/services/Log.h"
#include "engine/services/Resources.h"

namespace engine {

namespace {

constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";

// 26.6 fixed point to whole pixels, rounded up as the window's glyph
// rasteriser does, so that layouts measured here match what it draws.
int ceilPixels(FT_Pos value) { return static_cast<int>((value + 63) >> 6); }

// The font library, started on first use and kept for the whole run: fonts
// are cached until exit, so nothing may shut the library down under them.
FT_Library library()
{
    static const FT_Library ready = [] {
        FT_Library handle = nullptr;
        if (const FT_Error error = FT_Init_FreeType(&handle)) {
            Log::error("Font: cannot start the font library (error " + std::to_string(error) + ")");
            return static_cast<FT_Library>(nullptr);
        }
        return handle;
    }();
    return ready;
}

std::optional<std::filesystem::path> findFontFile(std::string_view name)
{
    if (!Resources::isSafePath(name))
        return std::nullopt;
    if (auto file = Resources::resolve("fonts/" + std::string(name), {".ttf", ".otf"}))
        return file;
    std::error_code ec;
    std::filesystem::path system = std::filesystem::path(kSystemFontFolder) / (std::string(name) + ".ttf");
    if (std::filesystem::is_regular_file(system, ec))
        return system;
    return std::nullopt;
}

} // namespace

struct Font::Face {
    FT_Face face = nullptr;
    // Advance of each glyph index already loaded, in whole pixels.
    std::map<FT_UInt, int> advances;
    ~Face()
    {
        if (face)
            FT_Done_Face(face);
    }
    int advance(FT_UInt glyph)
    {
        if (auto found = advances.find(glyph); found != advances.end())
            return found->second;
        int pixels = 0;
        if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0)
            pixels = ceilPixels(face->glyph->metrics.horiAdvance);
        advances.emplace(glyph, pixels);
        return pixels;
    }
};

Font::Font(std::string name, std::filesystem::path file) : name_(std::move(name)), file_(std::move(file)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::load(std::string_view name)
{
    static std::map<std::string, std::shared_ptr<Font>, std::less<>> cache;
    if (auto found = cache.find(name); found != cache.end())
        return found->second;
    if (!library())
        return nullptr;
    const auto file = findFontFile(name);
    if (!file) {
        Log::error("Font: no font named \"" + std::string(name) + "\"");
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(std::string(name), *file));
    if (!font->face(14))
        return nullptr;
    cache.emplace(std::string(name), font);
    return font;
}

Font::Face* Font::face(int pixelSize)
{
    pixelSize = std::clamp(pixelSize, 1, 1000);
    if (auto found = faces_.find(pixelSize); found != faces_.end())
        return found->second->face ? found->second.get() : nullptr;
    auto face = std::make_unique<Face>();
    if (const FT_Error error = FT_New_Face(library(), file_.c_str(), 0, &face->face)) {
        Log::error("Font: cannot open " + file_.string() + " (error " + std::to_string(error) + ")");
        face->face = nullptr;
    } else if (const FT_Error sizeError = FT_Set_Char_Size(face->face, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0)) {
        Log::error("Font: cannot size " + file_.string() + " at " + std::to_string(pixelSize) + " (error " +
                   std::to_string(sizeError) + ")");
        FT_Done_Face(face->face);
        face->face = nullptr;
    }
    Face* opened = face->face ? face.get() : nullptr;
    faces_.emplace(pixelSize, std::move(face));
    return opened;
}

float Font::measure(std::string_view text, int pixelSize)
{
    if (text.empty())
        return 0.0f;
    Face* f = face(pixelSize);
    if (!f)
        return 0.0f;
    const bool kerning = FT_HAS_KERNING(f->face);
    int width = 0;
    FT_UInt previous = 0;
    for (char32_t code : Utf8::decode(text)) {
        const FT_UInt glyph = FT_Get_Char_Index(f->face, code);
        if (kerning && previous != 0) {
            FT_Vector delta{};
            if (FT_Get_Kerning(f->face, previous, glyph, FT_KERNING_DEFAULT, &delta) == 0)
                width += static_cast<int>(delta.x >> 6);
        }
        width += f->advance(glyph);
        previous = glyph;
    }
    return static_cast<float>(width);
}

float Font::lineHeight(int pixelSize)
{
    Face* f = face(pixelSize);
    if (!f)
        return 0.0f;
    return static_cast<float>(ceilPixels(FT_MulFix(f->face->height, f->face->size->metrics.y_scale)));
}

} // namespace engine
