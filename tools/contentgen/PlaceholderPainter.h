#pragma once

#include <string>
#include <string_view>

#include "Canvas.h"
#include "TextPainter.h"

// Draws the placeholder pictures: plain shapes, gradients and the names of
// what they stand for, so that every screen shows something readable.
// Shares the text painter it is given (which must outlive it); thread-safe
// when the text painter is.
class PlaceholderPainter {
public:
    explicit PlaceholderPainter(TextPainter& text) : text_(text) {}

    // A colour picked from the text, the same for the same text.
    static engine::Color32 colourOf(std::string_view text);
    static engine::Color32 darker(engine::Color32 colour, int percent);

    // The bottom of an item card: a gradient into `colour` with a bright rim.
    Canvas cardBottom(int width, int height, engine::Color32 colour);
    // The weapon kinds a silhouette is drawn for; any other kind draws a rifle.
    static constexpr std::string_view kWeaponKinds[] = {"pistol",      "smg",   "rifle",  "sniper rifle", "shotgun",
                                                         "machine gun", "knife", "gloves", "grenade"};

    // A weapon skin: the silhouette of the weapon's kind (one of
    // kWeaponKinds) over a rarity tint, the weapon and the skin name in text.
    Canvas weapon(int width, int height, std::string_view gunKey, std::string_view skinName, engine::Color32 rarity,
                  std::string_view kind);
    // A container (case, box, sticker pack, fragment, gift): a crate with its
    // name and kind.
    Canvas container(int width, int height, std::string_view name, std::string_view kind, engine::Color32 colour);
    // A sticker: a badge with a flag in its top-left corner and a notch at the
    // right, so that mirroring and turning show.
    Canvas sticker(int width, int height, std::string_view name);
    Canvas logo(int width, int height, std::string_view collection);
    // A round icon with a short label (an empty label draws the disc only).
    Canvas icon(int size, std::string_view label, engine::Color32 colour);
    Canvas button(int width, int height, engine::Color32 top, engine::Color32 bottom);
    Canvas labelledCell(int width, int height, std::string_view label, engine::Color32 colour);
    // A skin texture: a gradient, a grid every 64 texels with every eighth
    // line stronger, a red corner at the top-left and the name.
    Canvas skinTexture(int size, std::string_view name);
    // A pattern mask: red (patterned) in diagonal bands, black elsewhere.
    Canvas patternMask(int size);
    // A pattern texture: coloured rings, half of them transparent.
    Canvas patternTexture(int size, std::string_view name);

private:
    // Draws the silhouette of `kind`, pointing right, between the two names.
    static void silhouette(Canvas& canvas, std::string_view kind, engine::Color32 body);

    TextPainter& text_;
};
