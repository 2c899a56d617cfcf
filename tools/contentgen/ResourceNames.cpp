/*
 * Turns catalog keys into resource path strings by joining fixed folder prefixes to them, with no
 * state and no disk access. The builders for small pictures, applied stickers and skin textures
 * strip separators through `without`, while those for containers, fragments, logos and patterns
 * join their arguments unchanged, so a space in such a key stays in the path.
 */
#include "ResourceNames.h"

std::string ResourceNames::lowerCase(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

std::string ResourceNames::without(std::string_view text, std::string_view characters)
{
    std::string result;
    for (char c : text)
        if (characters.find(c) == std::string_view::npos)
            result += c;
    return result;
}

std::string ResourceNames::smallPicture(std::string_view gunKey, std::string_view skinKey)
{
    // The match is exact and case-sensitive, so a key "Sticker" would take the weapon branch.
    if (gunKey == "sticker")
        return "Stickers/" + without(skinKey, " -");
    // Spaces can stay for now, since the next line strips weapon and skin together: "desert eagle"
    // with "Violet Flame" ends as "smallGuns/deagleVioletFlame".
    const std::string weapon = gunKey == "desert eagle" ? std::string("deagle") : std::string(gunKey);
    return "smallGuns/" + without(weapon + std::string(skinKey), " -");
}

std::string ResourceNames::appliedSticker(std::string_view stickerKey)
{
    return "Stickers/Applied/" + without(stickerKey, " -");
}

std::string ResourceNames::appliedStickerForPainting(std::string_view stickerKey)
{
    // The key "a-b_c" ends in "a-bc" here but in "ab_c" from appliedSticker.
    return "Stickers/Applied/" + without(stickerKey, " _");
}

std::string ResourceNames::containerPicture(std::string_view collection, std::string_view kind)
{
    return "inventaryCases/" + std::string(collection) + std::string(kind);
}

std::string ResourceNames::fragmentPicture(std::string_view word)
{
    return "inventaryCases/" + std::string(word) + "fragment";
}

std::string ResourceNames::collectionLogo(std::string_view collection)
{
    return std::string(collection) + "_logo";
}

std::string ResourceNames::skinTextureName(std::string_view gunKey, std::string_view skinKey)
{
    const std::string weapon = gunKey == "desert eagle" ? std::string("deagle") : without(gunKey, " -");
    return without(weapon + std::string(skinKey), " -");
}

std::string ResourceNames::patternMask(std::string_view gunKey)
{
    return "Patterns/Masks/" + std::string(gunKey);
}

std::string ResourceNames::patternTexture(std::string_view skinKey)
{
    return "Patterns/Textures/" + std::string(skinKey);
}
