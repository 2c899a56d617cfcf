#include "engine/render/Font.h"

#include <algorithm>

#include <SDL2/SDL_ttf.h>

#include "engine/services/Log.h"
#include "engine/services/Resources.h"

namespace engine {

namespace {

constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";

bool initTtf()
{
    // Fonts are cached for the whole run and close at exit, so the render
    // layer takes a reference of its own on the font library and never gives
    // it back: another user's TTF_Quit (the window's glyph atlas) must not
    // shut the library down under them.
    static const bool ready = [] {
        if (TTF_Init() != 0) {
            Log::error(std::string("Font: cannot start the font library: ") + TTF_GetError());
            return false;
        }
        return true;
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
    TTF_Font* font = nullptr;
    ~Face()
    {
        if (font)
            TTF_CloseFont(font);
    }
};

Font::Font(std::string name, std::filesystem::path file) : name_(std::move(name)), file_(std::move(file)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::load(std::string_view name)
{
    static std::map<std::string, std::shared_ptr<Font>, std::less<>> cache;
    if (auto found = cache.find(name); found != cache.end())
        return found->second;
    if (!initTtf())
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
        return found->second->font ? found->second.get() : nullptr;
    auto face = std::make_unique<Face>();
    face->font = TTF_OpenFont(file_.c_str(), pixelSize);
    if (!face->font)
        Log::error("Font: cannot open " + file_.string() + ": " + TTF_GetError());
    Face* opened = face->font ? face.get() : nullptr;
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
    const std::string line(text);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(f->font, line.c_str(), &width, &height) != 0) {
        Log::error(std::string("Font: cannot measure text: ") + TTF_GetError());
        return 0.0f;
    }
    return static_cast<float>(width);
}

float Font::lineHeight(int pixelSize)
{
    Face* f = face(pixelSize);
    return f ? static_cast<float>(TTF_FontLineSkip(f->font)) : 0.0f;
}

} // namespace engine
