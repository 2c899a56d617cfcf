/*
 * Composes each picture on a fresh canvas by painting from back to front: background, shapes,
 * frame, then text, so the order of the calls decides what stays visible. Colours not passed in
 * are mostly derived from a hash of the name, and the shading is derived from those by darkening,
 * so the same arguments lead to the same shapes and colours. Positions are mostly integer
 * fractions of the picture's size, which lets one layout serve many sizes. The only state shared
 * between pictures is the text painter.
 */
#include "PlaceholderPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr engine::Color32 white{255, 255, 255, 255};
constexpr engine::Color32 ink{20, 22, 28, 255};
constexpr engine::Color32 shadow{0, 0, 0, 110};

engine::Color32 withAlpha(engine::Color32 colour, std::uint8_t alpha)
{
    colour.a = alpha;
    return colour;
}

} // namespace

engine::Color32 PlaceholderPainter::colourOf(std::string_view text)
{
    // This is the 32-bit FNV-1a hash. It is used instead of std::hash because its result is fixed
    // across platforms and library builds, and the cast to an unsigned byte keeps non-ASCII names
    // independent of whether char is signed.
    std::uint32_t hash = 2166136261u;
    for (char c : text)
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    // The hash picks one of 360 hue steps, scaled to 0 up to just under 6 so that the integer part
    // names a sixth of the colour wheel. A remainder of 90 gives hue 1.5 and x 0.5; case 1 then
    // sets r 0.5, g 1 and b 0, which comes out as (145, 220, 70).
    const double hue = (hash % 360) / 60.0;
    const double x = 1 - std::abs(std::fmod(hue, 2.0) - 1);
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
    case 0: r = 1, g = x; break;
    case 1: r = x, g = 1; break;
    case 2: g = 1, b = x; break;
    case 3: g = x, b = 1; break;
    case 4: r = x, b = 1; break;
    default: r = 1, b = x; break;
    }
    // Channels stay between 70 and 220, so no name yields a colour near black or white and white
    // text or darker shades still stand out.
    const auto channel = [](double value) { return static_cast<std::uint8_t>(70 + value * 150); };
    return {channel(r), channel(g), channel(b), 255};
}

engine::Color32 PlaceholderPainter::darker(engine::Color32 colour, int percent)
{
    // Percent must lie within 0 to 100, since a larger value would make the product negative and
    // wrap in the cast. Division truncates: 200 darkened by 35 gives 130. Alpha is passed through
    // unchanged.
    const auto scale = [percent](std::uint8_t value) { return static_cast<std::uint8_t>(value * (100 - percent) / 100); };
    return {scale(colour.r), scale(colour.g), scale(colour.b), colour.a};
}

Canvas PlaceholderPainter::cardBottom(int width, int height, engine::Color32 colour)
{
    Canvas canvas(width, height);
    canvas.fillGradient(0, 0, width, height, darker(colour, 85), darker(colour, 35));
    // The full-strength strip along the bottom edge is a twelfth of the height, and vanishes below
    // 12 pixels.
    canvas.fillRect(0, height - height / 12, width, height / 12, colour);
    canvas.frame(0, 0, width, height, 2, withAlpha(colour, 160));
    return canvas;
}

Canvas PlaceholderPainter::weapon(int width, int height, std::string_view gunKey, std::string_view skinName,
                                  engine::Color32 rarity, std::string_view kind)
{
    Canvas canvas(width, height);
    // Darkening keeps the alpha of the rarity colour, so it is set to 255 here to make the
    // background opaque even for a translucent rarity.
    canvas.fillGradient(0, 0, width, height, withAlpha(darker(rarity, 70), 255), withAlpha(darker(rarity, 30), 255));
    // The body colour comes from the skin name and the background from the rarity, so two skins of
    // one weapon differ even at the same rarity.
    silhouette(canvas, kind, colourOf(skinName));
    canvas.frame(0, 0, width, height, 3, rarity);
    text_.drawCentred(canvas, gunKey, width / 2, height / 7, height / 7, width - 16, white);
    // The shadow goes first, one pixel right and down, so that the white text covers all but its
    // edge.
    text_.drawCentred(canvas, skinName, width / 2 + 1, height * 6 / 7 + 1, height / 8, width - 16, shadow);
    text_.drawCentred(canvas, skinName, width / 2, height * 6 / 7, height / 8, width - 16, white);
    return canvas;
}

void PlaceholderPainter::silhouette(Canvas& canvas, std::string_view kind, engine::Color32 body)
{
    // A 100 x 100 grid over the middle of the picture, between the two names.
    const int left = canvas.width() * 8 / 100, top = canvas.height() * 24 / 100;
    // The grid covers 84% of the width and 52% of the height. In a picture 256 high it spans rows
    // 61 to 194, between the text centres at 36 and 219.
    const int gridWidth = canvas.width() * 84 / 100, gridHeight = canvas.height() * 52 / 100;
    const auto x = [&](int gx) { return left + gx * gridWidth / 100; };
    const auto y = [&](int gy) { return top + gy * gridHeight / 100; };
    // Width and height are differences of mapped edges, not scaled sizes, so parts that share a
    // grid edge meet exactly. In a picture 100 wide the pistol's slide runs from 26 to 70, where
    // the muzzle starts; scaling its 52 units alone would give 43 pixels and leave a gap of one
    // column.
    const auto rect = [&](int gx, int gy, int gw, int gh, engine::Color32 colour) {
        canvas.fillRect(x(gx), y(gy), x(gx + gw) - x(gx), y(gy + gh) - y(gy), colour);
    };
    const auto triangle = [&](int x0, int y0, int x1, int y1, int x2, int y2, engine::Color32 colour) {
        canvas.fillTriangle(x(x0), y(y0), x(x1), y(y1), x(x2), y(y2), colour);
    };
    // The radius follows the grid height alone, so circles stay round in wide pictures while
    // rectangles stretch.
    const auto circle = [&](int gx, int gy, int radius, engine::Color32 colour) {
        canvas.fillCircle(x(gx), y(gy), radius * gridHeight / 100, colour);
    };
    const engine::Color32 dark = darker(body, 35), darkest = darker(body, 55);
    if (kind == "pistol") {
        rect(22, 22, 52, 18, body);               // slide
        rect(74, 26, 6, 10, dark);                // muzzle
        // Two triangles sharing the edge from (26, 40) to (34, 88) make up the slanted four-sided
        // grip.
        triangle(26, 40, 42, 40, 34, 88, dark);   // grip, raked back
        triangle(26, 40, 34, 88, 18, 88, dark);
        rect(42, 40, 16, 4, darkest);             // trigger guard
        rect(54, 40, 4, 16, darkest);
    } else if (kind == "smg") {
        rect(26, 28, 44, 24, body);               // boxy receiver
        rect(70, 34, 14, 10, dark);               // short barrel
        rect(48, 52, 10, 40, dark);               // straight magazine
        rect(30, 52, 10, 26, darkest);            // grip
        rect(6, 32, 20, 6, darkest);              // folded wire stock
        rect(6, 32, 4, 18, darkest);
    } else if (kind == "shotgun") {
        rect(0, 36, 22, 18, dark);                // stock
        triangle(0, 54, 22, 54, 22, 66, dark);
        rect(22, 32, 18, 22, body);               // receiver
        rect(40, 34, 60, 7, body);                // long barrel
        rect(40, 43, 50, 6, dark);                // magazine tube
        rect(52, 41, 20, 12, darkest);            // pump
        rect(26, 54, 7, 18, darkest);             // grip
    } else if (kind == "sniper rifle") {
        triangle(0, 40, 0, 62, 24, 44, dark);     // thin stock
        rect(0, 40, 24, 8, dark);
        rect(24, 40, 36, 10, body);               // action
        rect(60, 43, 40, 4, body);                // long thin barrel
        rect(28, 22, 30, 9, darkest);             // scope
        circle(58, 26, 6, darkest);
        rect(34, 31, 3, 9, darkest);
        rect(50, 31, 3, 9, darkest);
        rect(30, 50, 6, 18, darkest);             // grip
    } else if (kind == "machine gun") {
        rect(0, 32, 20, 22, dark);                // stock
        rect(20, 28, 42, 26, body);               // heavy receiver
        rect(34, 18, 16, 10, darkest);            // carry handle
        rect(62, 34, 36, 12, dark);               // thick barrel
        rect(36, 54, 24, 24, darkest);            // box magazine
        // Both legs start at y 46, the lower edge of the barrel, and spread apart towards y 96.
        triangle(78, 46, 70, 96, 74, 96, darkest); // bipod
        triangle(80, 46, 88, 96, 84, 96, darkest);
    } else if (kind == "knife") {
        rect(4, 42, 26, 14, dark);                // handle
        circle(6, 49, 7, dark);
        rect(30, 30, 6, 38, darkest);             // guard
        rect(36, 40, 42, 16, body);               // blade
        triangle(78, 40, 98, 44, 78, 56, body);   // point
        // Must follow the blade, which would otherwise paint over it.
        rect(36, 40, 42, 3, {255, 255, 255, 140}); // edge shine
    } else if (kind == "gloves") {
        rect(30, 42, 36, 34, body);               // palm
        // All four fingers end at y 44, two units inside the palm that starts at 42, so rounding
        // cannot open a seam.
        rect(30, 14, 7, 30, body);                // fingers
        rect(39, 8, 7, 36, body);
        rect(48, 10, 7, 34, body);
        rect(57, 16, 7, 28, body);
        triangle(30, 50, 30, 72, 14, 46, body);   // thumb
        rect(28, 76, 40, 16, dark);               // cuff
    } else if (kind == "grenade") {
        circle(48, 62, 28, body);                 // body
        rect(42, 26, 12, 12, dark);               // fuse
        rect(54, 28, 22, 5, darkest);             // lever
        circle(36, 26, 7, darkest);               // ring
    } else { // rifle
        rect(2, 36, 20, 18, dark);                // stock
        triangle(2, 54, 22, 54, 22, 62, dark);
        rect(22, 32, 42, 18, body);               // receiver
        rect(64, 38, 34, 6, dark);                // barrel
        rect(30, 24, 22, 8, darkest);             // sight rail
        // Both triangles share the edge from (46, 50) to (62, 86), and the second one bends the
        // lower end forward.
        triangle(46, 50, 56, 50, 62, 86, dark);   // curved magazine
        triangle(46, 50, 62, 86, 54, 88, dark);
        rect(30, 50, 8, 22, darkest);             // grip
    }
}

Canvas PlaceholderPainter::container(int width, int height, std::string_view name, std::string_view kind,
                                     engine::Color32 colour)
{
    Canvas canvas(width, height);
    const int left = width / 8, top = height / 4, boxWidth = width * 3 / 4, boxHeight = height / 2;
    canvas.fillRect(left, top, boxWidth, boxHeight, colour);
    // The lid sits on top of the box and overhangs it by a thirty-second of the width on each
    // side: at width 256 the box spans 32 to 224 and the lid 24 to 232.
    canvas.fillRect(left - width / 32, top - height / 10, boxWidth + width / 16, height / 10, darker(colour, 25));
    // The strap starts at the lid's top and ends at the box's bottom, so it has to be painted
    // after both.
    canvas.fillRect(width / 2 - width / 20, top - height / 10, width / 10, boxHeight + height / 10, darker(colour, 40));
    canvas.frame(left, top, boxWidth, boxHeight, 3, darker(colour, 55));
    text_.drawCentred(canvas, name, width / 2, height / 10, height / 9, width - 8, white);
    text_.drawCentred(canvas, kind, width / 2, height * 7 / 8, height / 10, width - 8, white);
    return canvas;
}

Canvas PlaceholderPainter::sticker(int width, int height, std::string_view name)
{
    Canvas canvas(width, height);
    const engine::Color32 colour = colourOf(name);
    // The two discs differ by 4 pixels in radius, which leaves a white rim around the coloured
    // one. The corners outside the discs are not painted.
    canvas.fillCircle(width / 2, height / 2, std::min(width, height) / 2 - 2, white);
    canvas.fillCircle(width / 2, height / 2, std::min(width, height) / 2 - 6, colour);
    // A flag at the top-left and a notch pointing right: no mirror or turn of
    // the sticker looks like the sticker itself.
    canvas.fillRect(width / 5, height / 6, width / 14, height / 2, ink);
    // The pennant's base lies on the pole's right edge. At 140 x 140 the pole covers columns 28 to
    // 38 and the pennant runs from there to its tip at column 70.
    canvas.fillTriangle(width / 5 + width / 14, height / 6, width / 5 + width / 14, height / 6 + height / 5,
                        width / 2, height / 6 + height / 10, ink);
    canvas.fillTriangle(width - width / 6, height / 2 - height / 10, width - width / 6, height / 2 + height / 10,
                        width - 4, height / 2, ink);
    // The pole ends at two thirds of the height, so the name is centred below it. The limit of
    // three fifths of the width allows for the disc narrowing towards the bottom.
    text_.drawCentred(canvas, name, width / 2, height * 3 / 4, height / 7, width * 3 / 5, white);
    return canvas;
}

Canvas PlaceholderPainter::logo(int width, int height, std::string_view collection)
{
    Canvas canvas(width, height);
    const engine::Color32 colour = colourOf(collection);
    canvas.fillTriangle(width / 2, height - 4, width / 4, height / 3, width * 3 / 4, height / 3, darker(colour, 30));
    canvas.fillRect(width / 4, 4, width / 2, height / 3, darker(colour, 30));
    // The band is painted after the triangle and the upper block, so it hides the places where
    // they meet it and gives the text a plain background.
    canvas.fillRect(4, height / 3, width - 8, height / 3, colour);
    text_.drawCentred(canvas, collection, width / 2, height / 2, height / 4, width - 16, white);
    return canvas;
}

Canvas PlaceholderPainter::icon(int size, std::string_view label, engine::Color32 colour)
{
    Canvas canvas(size, size);
    canvas.fillCircle(size / 2, size / 2, size / 2 - 1, darker(colour, 30));
    // The smaller disc leaves a darker rim: at size 64 the radii are 31 and 26, a rim of 5 pixels.
    canvas.fillCircle(size / 2, size / 2, size / 2 - size / 10, colour);
    text_.drawCentred(canvas, label, size / 2, size / 2, size * 6 / 10, size - 8, ink);
    return canvas;
}

Canvas PlaceholderPainter::button(int width, int height, engine::Color32 top, engine::Color32 bottom)
{
    Canvas canvas(width, height);
    canvas.fillGradient(0, 0, width, height, top, bottom);
    // The frame is translucent white, so it lightens the gradient instead of hiding it.
    canvas.frame(0, 0, width, height, 2, withAlpha(white, 90));
    return canvas;
}

Canvas PlaceholderPainter::labelledCell(int width, int height, std::string_view label, engine::Color32 colour)
{
    Canvas canvas(width, height);
    canvas.fillGradient(0, 0, width, height, colour, darker(colour, 50));
    canvas.frame(0, 0, width, height, 3, withAlpha(white, 120));
    text_.drawCentred(canvas, label, width / 2, height / 2, height / 6, width - 12, white);
    return canvas;
}

Canvas PlaceholderPainter::skinTexture(int size, std::string_view name)
{
    Canvas canvas(size, size);
    const engine::Color32 colour = colourOf(name);
    // The added character changes the hash, which gives a second hue that still depends only on
    // the name.
    canvas.fillGradient(0, 0, size, size, colour, darker(colourOf(std::string(name) + "!"), 40));
    // One sixteenth of the size, which is 64 texels at size 1024. The minimum of 1 keeps the loop
    // advancing and the division below valid for sizes under 16.
    const int step = std::max(size / 16, 1);
    // Running up to and including size closes the grid on the far edges. Lines are centred on
    // their position, so the first and last reach past the picture and depend on the canvas
    // clipping them. At size 1024 the strong lines fall at 0, 512 and 1024.
    for (int line = 0; line <= size; line += step) {
        const bool major = (line / step) % 8 == 0;
        const engine::Color32 grid = major ? engine::Color32{255, 255, 255, 200} : engine::Color32{255, 255, 255, 80};
        const int thickness = major ? 4 : 2;
        canvas.fillRect(line - thickness / 2, 0, thickness, size, grid);
        canvas.fillRect(0, line - thickness / 2, size, thickness, grid);
    }
    // Painted over the grid and exactly one cell large, this corner shows which way a model maps
    // the texture.
    canvas.fillRect(0, 0, size / 16, size / 16, {230, 40, 40, 255});
    text_.drawCentred(canvas, name, size / 2 + 3, size / 2 + 3, size / 10, size - 40, shadow);
    text_.drawCentred(canvas, name, size / 2, size / 2, size / 10, size - 40, white);
    return canvas;
}

Canvas PlaceholderPainter::patternMask(int size)
{
    Canvas canvas(size, size, {0, 0, 0, 255});
    // Pixels with the same x + y share a band. At size 256 a band is 32 wide, so (10, 10) falls in
    // band 0 and is red, while (20, 20) falls in band 1 and stays black. When size is a multiple
    // of 8, a shift by the whole size moves eight bands, an even number, so the mask tiles without
    // a break.
    const int band = std::max(size / 8, 1);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (((x + y) / band) % 2 == 0)
                canvas.blend(x, y, {255, 0, 0, 255});
    return canvas;
}

Canvas PlaceholderPainter::patternTexture(int size, std::string_view name)
{
    Canvas canvas(size, size);
    const engine::Color32 colour = colourOf(name);
    const engine::Color32 second = colourOf(std::string(name) + "#");
    const int ring = std::max(size / 16, 1);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The rings are centred a third of the way in from the top-left, not in the middle, so
            // mirroring or turning the texture is noticeable.
            const int dx = x - size / 3, dy = y - size / 3;
            const int distance = static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
            const int index = distance / ring;
            // Rings repeat in fours: the name's colour, unpainted, the second colour, unpainted.
            // At size 256 a ring is 16 wide, so a pixel 40 from the centre has index 2 and takes
            // the second colour.
            if (index % 2 == 0)
                canvas.blend(x, y, index % 4 == 0 ? colour : second);
        }
    return canvas;
}
