#include "TextPainter.h"

#include <stdexcept>

#include <SDL_ttf.h>

TextPainter::TextPainter(std::filesystem::path fontFile) : fontFile_(std::move(fontFile))
{
    // Starts are counted: each painter's start is matched by its TTF_Quit.
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start the font library: ") + TTF_GetError());
    font(16);
}

TextPainter::~TextPainter()
{
    for (auto& [size, opened] : fonts_)
        TTF_CloseFont(opened);
    TTF_Quit();
}

TTF_Font* TextPainter::font(int pixelSize)
{
    if (auto found = fonts_.find(pixelSize); found != fonts_.end())
        return found->second;
    TTF_Font* opened = TTF_OpenFont(fontFile_.c_str(), pixelSize);
    if (!opened)
        throw std::runtime_error("cannot open the font " + fontFile_.string() + ": " + TTF_GetError());
    fonts_.emplace(pixelSize, opened);
    return opened;
}

int TextPainter::widthOf(TTF_Font* font, const std::string& text)
{
    int width = 0, height = 0;
    return TTF_SizeUTF8(font, text.c_str(), &width, &height) == 0 ? width : 0;
}

void TextPainter::drawCentred(Canvas& canvas, std::string_view text, int cx, int cy, int pixelSize, int maxWidth,
                              engine::Color32 color)
{
    if (text.empty())
        return;
    const std::string line(text);
    std::lock_guard lock(mutex_);
    int size = pixelSize;
    while (size > 6 && widthOf(font(size), line) > maxWidth)
        size -= 2;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font(size), line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered)
        return;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface)
        return;
    const int left = cx - surface->w / 2;
    const int top = cy - surface->h / 2;
    const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
    for (int row = 0; row < surface->h; ++row)
        for (int column = 0; column < surface->w; ++column) {
            const std::uint8_t coverage = bytes[row * surface->pitch + column * 4 + 3];
            canvas.blend(left + column, top + row,
                         {color.r, color.g, color.b, static_cast<std::uint8_t>(coverage * color.a / 255)});
        }
    SDL_FreeSurface(surface);
}
