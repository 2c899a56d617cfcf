/*
 * Finds font files by name and answers layout queries through faces opened on demand. load shares
 * Font objects through a process-wide cache, and each Font keeps its own faces by pixel size.
 * measure and lineHeight both go through face and give 0 when it has none.
 */
#include "engine/render/Font.h"

#include <algorithm>

#include "engine/render/FontFace.h"
#include "engine/services/Log.h"
#include "engine/services/Resources.h"

namespace engine {

namespace {

constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";

std::optional<std::filesystem::path> findFontFile(std::string_view name)
{
    // The name becomes part of two paths below, so it has to pass this check first.
    if (!Resources::isSafePath(name))
        return std::nullopt;
    if (auto file = Resources::resolve("fonts/" + std::string(name), {".ttf", ".otf"}))
        return file;
    // With an error code, a failing file query counts as not found instead of throwing.
    std::error_code ec;
    std::filesystem::path system = std::filesystem::path(kSystemFontFolder) / (std::string(name) + ".ttf");
    if (std::filesystem::is_regular_file(system, ec))
        return system;
    return std::nullopt;
}

} // namespace

Font::Font(std::string name, std::filesystem::path file) : name_(std::move(name)), file_(std::move(file)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::load(std::string_view name)
{
    static std::map<std::string, std::shared_ptr<Font>, std::less<>> cache;
    if (auto found = cache.find(name); found != cache.end())
        return found->second;
    const auto file = findFontFile(name);
    if (!file) {
        Log::error("Font: no font named \"" + std::string(name) + "\"");
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(std::string(name), *file));
    // Opening one size proves that the file is readable. A font that fails is not cached, so a
    // later load tries again.
    if (!font->face(14))
        return nullptr;
    cache.emplace(std::string(name), font);
    return font;
}

FontFace* Font::face(int pixelSize)
{
    // Clamping before the lookup lets sizes 0 and 1 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    if (auto found = faces_.find(pixelSize); found != faces_.end())
        return found->second.get();
    std::string error;
    std::unique_ptr<FontFace> opened = FontFace::open(file_, pixelSize, error);
    if (!opened)
        Log::error("Font: " + error);
    // A null face is stored too, so a failing size is tried and logged once per Font.
    return faces_.emplace(pixelSize, std::move(opened)).first->second.get();
}

float Font::measure(std::string_view text, int pixelSize)
{
    if (text.empty())
        return 0.0f;
    FontFace* f = face(pixelSize);
    return f ? static_cast<float>(f->measure(text)) : 0.0f;
}

float Font::lineHeight(int pixelSize)
{
    FontFace* f = face(pixelSize);
    return f ? static_cast<float>(f->lineSkip()) : 0.0f;
}

} // namespace engine
