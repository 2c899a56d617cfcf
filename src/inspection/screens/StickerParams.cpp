/*
 * Holds the fixed table of sticker places per weapon and turns one place into the form the
 * compositor takes. A caller looks up a weapon key with getStickerPlacements, gets its own list of
 * places, and calls placement on the one it wants to draw. The sign of the angle changes once, in
 * the constructors, so what is stored and handed on is the negation of what the table rows show.
 */
#include "inspection/screens/StickerParams.h"

#include <map>

StickerParams::StickerParams(int stickerSize, glm::vec2 coordinates)
    : stickerSize(stickerSize), coordinates(coordinates)
{
}

StickerParams::StickerParams(int stickerSize, glm::vec2 coordinates, bool flipHorizontal, bool flipVertical)
    : stickerSize(stickerSize), coordinates(coordinates), flipHorizontal(flipHorizontal), flipVertical(flipVertical)
{
}

// An angle of -90 is stored as 90. A third argument that is a plain number selects this
// constructor, while mirroring needs both flags, so a row cannot give just one of them.
StickerParams::StickerParams(int stickerSize, glm::vec2 coordinates, int angle)
    : stickerSize(stickerSize), coordinates(coordinates), angle(-angle)
{
}

StickerParams::StickerParams(int stickerSize, glm::vec2 coordinates, bool flipHorizontal, bool flipVertical, int angle)
    : stickerSize(stickerSize), coordinates(coordinates), flipHorizontal(flipHorizontal), flipVertical(flipVertical),
      angle(-angle)
{
}

engine::StickerPlacement StickerParams::placement() const
{
    // The values are matched by position, so their order has to follow that of
    // engine::StickerPlacement. The angle goes out as stored; negating it here again would undo
    // the constructor's sign change.
    return {stickerSize, coordinates, flipHorizontal, flipVertical, angle};
}

std::vector<StickerParams> StickerParams::getStickerPlacements(const std::string& gunKey)
{
    // Angles are given as the constructors take them (the negation of the
    // stored turn).
    using P = StickerParams;
    // Short names for the two mirroring flags, horizontal first: "H, _" mirrors horizontally, "_,
    // V" vertically, and "H, V" both ways.
    const bool H = true, V = true, _ = false;
    // Built on the first call and kept for later ones. Positions are pixels of each weapon's own
    // texture, so the numbers of one row mean nothing on another weapon; some fall on half pixels,
    // which is why they are floats. The position in a row is the slot number, so reordering a row
    // moves stickers already assigned to its slots.
    static const std::map<std::string, std::vector<StickerParams>> table = {
        {"akimbo uzi", {P(80, {581, 608}), P(80, {831, 607}), P(80, {820, 833}, H, V), P(80, {563, 834}, H, V)}},
        {"akr", {P(105, {431.5f, 595.5f}), P(105, {550.5f, 593.5f}), P(105, {678.5f, 588.5f}), P(105, {815.5f, 582.5f})}},
        {"akr12", {P(115, {471.5f, 711.5f}), P(115, {600.5f, 711.5f}), P(115, {730.5f, 711.5f}), P(70, {476, 96})}},
        {"awm", {P(80, {42, 746}), P(100, {328, 360}), P(100, {441, 360}), P(110, {38, 48})}},
        {"berettas", {P(100, {337, 3}, -90), P(80, {677, 638}), P(100, {346, 125}, -90), P(80, {844, 640}, H, _)}},
        {"desert eagle", {P(80, {216, 645}), P(70, {557, 686}), P(100, {697, 583}), P(130, {380, 222})}},
        {"fabm", {P(120, {255, 335}, H, V), P(120, {130, 337}, H, V), P(120, {8, 337}, H, V), P(120, {677, 174}, H, _)}},
        {"famas", {P(60, {679, 784}, H, _), P(80, {116, 912}, H, _), P(110, {211, 38}, _, V, 90), P(100, {227, 456}, H, _)}},
        {"fn fal", {P(70, {684, 272}, _, V, -90), P(90, {676, 362}, _, V, -90), P(90, {100, 110}), P(130, {221, 63})}},
        {"fs", {P(140, {98, 601}), P(150, {300, 587}), P(120, {660, 520}), P(180, {628, 224})}},
        {"g22", {P(110, {129, 764}), P(110, {278, 765}), P(110, {420, 765}), P(140, {538, 497})}},
        {"m110", {P(100, {630, 435}), P(100, {818, 435}), P(60, {732, 955}), P(120, {760, 89})}},
        {"m16", {P(85, {156.5f, 461.5f}), P(85, {495.5f, 60.5f}, H, _), P(90, {314, 490}), P(120, {644, 326})}},
        {"m4", {P(105, {179.5f, 488.5f}), P(115, {820.5f, 130.5f}), P(110, {354, 519}), P(90, {665, 564})}},
        {"m40", {P(90, {130, 273}), P(70, {813, 831}), P(70, {610, 155}), P(150, {657, 448})}},
        {"m4a1", {P(80, {454, 478}), P(110, {831, 751}), P(90, {617, 478}), P(75, {761.5f, 141.5f})}},
        {"m60", {P(100, {952, 672}), P(80, {226, 1975}), P(80, {1282, 1736}), P(120, {1382, 1732})}},
        {"mac10", {P(120, {360, 566}), P(110, {599, 567}), P(110, {739, 568}), P(90, {916, 572})}},
        {"mp5", {P(120, {411, 791}, H, _), P(70, {682, 201}, H, V), P(100, {537, 24}), P(100, {177, 108}, H, _)}},
        {"mp7", {P(90, {270, 786}), P(110, {393, 773}), P(110, {574, 770}), P(90, {482, 201})}},
        {"p350", {P(150, {174, 327}), P(135, {409.5f, 335.5f}), P(150, {560, 321}), P(180, {540, 94})}},
        {"p90", {P(70, {702, 755}, H, V), P(70, {279, 611}, H, _), P(70, {16, 603}, H, _), P(110, {136, 854}, H, V)}},
        {"sm1014", {P(100, {815, 567}, H, _, -90), P(120, {97, 0}), P(120, {263, 0}), P(110, {699, 414}, -90)}},
        {"spas", {P(100, {305, 466}, H, V), P(120, {486, 65}), P(80, {680, 267}, 90), P(80, {643, 72}, 90)}},
        {"tec-9", {P(80, {365, 112}), P(100, {235, 360}, H, V), P(100, {361, 361}, H, V), P(130, {41, 142}, H, V)}},
        {"ump45", {P(80, {251, 258}), P(80, {365, 254}), P(80, {498, 250}), P(80, {622, 248})}},
        {"usp", {P(150, {251, 349}), P(150, {416, 351}), P(180, {587, 319}), P(180, {631, 115})}},
        {"val", {P(80, {476, 736}), P(100, {669, 745}), P(70, {64, 450}), P(70, {230, 454})}},
    };
    const auto found = table.find(gunKey);
    // The result is a copy, so a caller may change its list without touching the shared table. An
    // unknown key gives an empty list, which has to be checked before a slot is indexed.
    return found == table.end() ? std::vector<StickerParams>{} : found->second;
}
