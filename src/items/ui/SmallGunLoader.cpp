/*
 * Loads the small weapon sheets into one static map. The first loader to wake creates the map and
 * fills it from weaponKeys; later ones find it there and leave it alone.
 */
#include "items/ui/SmallGunLoader.h"

#include "engine/render/SpriteLibrary.h"

std::unique_ptr<SmallGunLoader::SpriteMap> SmallGunLoader::spriteHashMap;
bool SmallGunLoader::loaded = false;

const std::vector<std::string>& SmallGunLoader::weaponKeys()
{
    // Each entry serves as both map key and sheet name, so "desert eagle" loads "smallGuns/desert
    // eagle" and must be looked up with the space.
    static const std::vector<std::string> keys = {
        "akr",      "akr12",  "awm",      "berettas", "butterfly", "desert eagle", "dual daggers", "fabm",
        "famas",    "flip",   "fn fal",   "fs",       "g22",       "gloves",       "jkommando",    "karambit",
        "kukri",    "kunai",  "m4",       "m4a1",     "m9",        "m16",          "m40",          "m60",
        "m110",     "mac10",  "mp5",      "mp7",      "p90",       "p350",         "scorpion",     "sm1014",
        "spas",     "stiletto", "tanto",  "tec-9",    "ump45",     "usp",          "fang",         "val",
        "sting",
    };
    return keys;
}

void SmallGunLoader::describe(engine::ComponentType::Builder<SmallGunLoader>& type)
{
    type.field("loader", &SmallGunLoader::loader);
}

// Needs an existing map, which awake creates before its loop. Adding a key again replaces its
// sheet.
void SmallGunLoader::addtomap(const std::string& gunname)
{
    (*spriteHashMap)[gunname] = engine::SpriteLibrary::loadSheet("smallGuns/" + gunname);
}

void SmallGunLoader::awake()
{
    loaded = false;
    // Spares a reload of all sheets when another loader wakes.
    if (spriteHashMap)
        return;
    spriteHashMap = std::make_unique<SpriteMap>();
    for (const std::string& key : weaponKeys())
        addtomap(key);
}
