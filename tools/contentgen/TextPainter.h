#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "Canvas.h"
#include "engine/render/FontFace.h"

// Draws UTF-8 text into canvases with one TrueType font file.
//
// Safe to share between threads: the font library is not, so every call
// holds the painter's lock (text is a small part of each picture). The
// painter owns the fonts it opens and closes them on destruction.
class TextPainter {
public:
    // Throws std::runtime_error when the font library cannot start or the
    // file cannot be opened.
    explicit TextPainter(std::filesystem::path fontFile);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Draws one line centred on (cx, cy), at `pixelSize` or smaller so that
    // it fits `maxWidth`. Empty text draws nothing.
    void drawCentred(Canvas& canvas, std::string_view text, int cx, int cy, int pixelSize, int maxWidth,
                     engine::Color32 color);

private:
    engine::FontFace& font(int pixelSize);

    std::filesystem::path fontFile_;
    std::map<int, std::unique_ptr<engine::FontFace>> fonts_;
    std::mutex mutex_;
};
