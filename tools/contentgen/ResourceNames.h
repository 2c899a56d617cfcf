#pragma once

#include <string>
#include <string_view>

// The resource paths under which the game looks up its pictures, built from
// catalog keys the way the game's lookups build them. All static.
class ResourceNames {
public:
    // ASCII letters lower-cased; other bytes unchanged (no locale).
    static std::string lowerCase(std::string_view text);
    // `text` without every character of `characters`.
    static std::string without(std::string_view text, std::string_view characters);

    // The small picture of a catalog row: "Stickers/<key>" for stickers,
    // else "smallGuns/<weapon><skin>" ("deagle" for "desert eagle"), both
    // without spaces and hyphens, letter case kept.
    static std::string smallPicture(std::string_view gunKey, std::string_view skinKey);
    // The applied-sticker picture as the item card asks for it (no spaces,
    // no hyphens) and as the weapon painting asks for it (no spaces, no
    // underscores); the two differ only for keys with hyphens or underscores.
    static std::string appliedSticker(std::string_view stickerKey);
    static std::string appliedStickerForPainting(std::string_view stickerKey);
    // "inventaryCases/" + collection + kind ("case", "box", "stickerpack").
    static std::string containerPicture(std::string_view collection, std::string_view kind);
    // "inventaryCases/" + rarity word + "fragment".
    static std::string fragmentPicture(std::string_view word);
    static std::string collectionLogo(std::string_view collection);
    // The sprite name of a skin texture inside the pack "textures_bundle".
    static std::string skinTextureName(std::string_view gunKey, std::string_view skinKey);
    static std::string patternMask(std::string_view gunKey);
    static std::string patternTexture(std::string_view skinKey);
};
