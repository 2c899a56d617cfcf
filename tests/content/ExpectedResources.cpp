/*
 * Builds a list of the resources the game asks for and tells for each one why it does not resolve.
 * Entries come from three sources: a fixed list, the rows of the catalog, and the asset fields of
 * scene objects. All three end in add, which drops repeats, and key pairs from the catalog and the
 * drop lists share addPair for their names. The list only grows; problem is separate and looks up
 * one entry at a time in the configured content roots, so the engine must be configured before it
 * is called.
 */
#include "ExpectedResources.h"

#include <algorithm>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#ifdef CONTENT_CHECK_WITH_ENGINE_AUDIO
#include "engine/audio/AudioClip.h"
#endif
#ifdef CONTENT_CHECK_WITH_ENGINE_PLATFORM
#include "engine/render/ObjLoader.h"
#endif
#include "engine/render/Material.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Application.h"
#include "engine/services/Resources.h"
#include "items/screens/GridList.h"
#include "items/ui/SmallGunLoader.h"

namespace {

// Removes every character that occurs in the given set, wherever it stands: "tie dye" without " -"
// is "tiedye".
std::string without(std::string_view text, std::string_view characters)
{
    std::string result;
    for (char c : text)
        if (characters.find(c) == std::string_view::npos)
            result += c;
    return result;
}

// The model names of the inspection's placement table.
const char* const modelNames[] = {
    "awm", "akr", "mac10", "usp", "berettas", "p90", "spas", "m16", "stiletto", "deagle", "tec9", "g22", "fs", "m110",
    "ump45", "fnfal", "mp7", "m4", "butterfly", "sm1014", "akr12", "fabm", "scorpion", "m4a1", "val", "m40", "p350",
    "famas", "m60", "karambit", "dualdaggers", "mp5", "fang", "jkommando", "tanto", "kunai", "flip", "m9", "kukri",
    "sting", "glovesempire", "glovesrevival", "glovesprojectpandora", "glovessubjectx", "glovesfireborn", "flash",
    "smoke", "he", "akimbouzi", "mantis"};

// Containers, fragments and stickers; any other key is treated as a weapon.
bool isNonWeaponKey(std::string_view key)
{
    return key == "case" || key == "box" || key == "fragment" || key == "sticker";
}

// The pack is the folder packs/textures_bundle of the first content root that
// has its index bundle.json; a sprite is in it when the index lists it and
// its picture is there.
std::string skinTextureProblem(const std::string& name)
{
    // The name becomes a single file name inside the pack folder, so a slash is refused before any
    // path is built from it.
    if (!engine::Resources::isSafePath(name) || name.find('/') != std::string::npos)
        return "not a plain sprite name";
    // The first root that has an index decides the answer. A name missing from that index is a
    // problem even if a later root lists it.
    for (const auto& root : engine::Application::contentRoots()) {
        const std::filesystem::path folder = root / "packs" / "textures_bundle";
        const auto index = engine::Resources::readFile(folder / "bundle.json");
        if (!index)
            continue;
        // An index that is not valid JSON or not an object counts as an empty list, so the name is
        // reported as not listed instead of an exception being thrown.
        const auto data = nlohmann::json::parse(*index, nullptr, false);
        const auto sprites = data.is_object() ? data.value("sprites", nlohmann::json::array()) : nlohmann::json::array();
        if (std::find(sprites.begin(), sprites.end(), name) == sprites.end())
            return "not listed in the index of the pack textures_bundle";
        return std::filesystem::exists(folder / (name + ".png")) ? "" : "listed but no picture in the pack textures_bundle";
    }
    return "no pack textures_bundle";
}

} // namespace

// Gives the path of an item's small picture. The pair "akimbo uzi" and "skull" becomes
// "smallGuns/akimbouziskull"; a sticker leaves out the gun key and goes to its own folder.
// Underscores are kept, so they must match in the file name.
std::string ExpectedResources::smallPicture(std::string_view gunKey, std::string_view skinKey)
{
    if (gunKey == "sticker")
        return "Stickers/" + without(skinKey, " -");
    const std::string weapon = gunKey == "desert eagle" ? "deagle" : std::string(gunKey);
    return "smallGuns/" + without(weapon + std::string(skinKey), " -");
}

// Gives a bare name without a folder, as the pack's index lists it. Stickers get no special
// treatment here: "sticker" and "big-shot_2 one" give "stickerbigshot_2one".
std::string ExpectedResources::skinTextureName(std::string_view gunKey, std::string_view skinKey)
{
    const std::string weapon = gunKey == "desert eagle" ? "deagle" : without(gunKey, " -");
    return without(weapon + std::string(skinKey), " -");
}

// Adds an entry unless the same kind and path are already listed. The first one wins with its
// reason and its sprite minimum, so a later call with a higher minimum changes nothing. The same
// path under another kind is a separate entry, because it is checked differently.
void ExpectedResources::add(Kind kind, std::string path, std::string reason, int minSprites)
{
    const bool known = std::any_of(entries_.begin(), entries_.end(),
                                   [&](const Entry& entry) { return entry.kind == kind && entry.path == path; });
    if (!known)
        entries_.push_back({kind, std::move(path), std::move(reason), minSprites});
}

// Lists the pictures needed to show one item, given its key pair. The special keys return early,
// so the 3D texture is asked for weapons alone.
void ExpectedResources::addPair(std::string_view gunKey, std::string_view skinKey, const std::string& reason)
{
    const std::string key(gunKey), skin(skinKey);
    // For a container the second value is the collection, not a skin: "origin" and "case" give
    // "inventaryCases/origincase". Spaces and hyphens are kept here, unlike in the weapon names.
    if (key == "case" || key == "box") {
        add(Kind::Sprite, "inventaryCases/" + skin + key, reason);
        return;
    }
    if (key == "fragment") {
        add(Kind::Sprite, "inventaryCases/" + skin + "fragment", reason);
        return;
    }
    add(Kind::Sprite, smallPicture(key, skin), reason);
    if (key == "sticker") {
        // The mark and the 3D weapon look up the sticker under different rules, one keeping
        // underscores and the other hyphens. If the key has neither, both paths are equal and add
        // keeps one entry.
        add(Kind::Sprite, "Stickers/Applied/" + without(skin, " -"), reason + " (sticker mark)");
        add(Kind::Sprite, "Stickers/Applied/" + without(skin, " _"), reason + " (sticker on the 3D weapon)");
        return;
    }
    // The skins without a 3D view, in any letter case.
    const std::string textureName = skinTextureName(key, skin);
    std::string lower = textureName;
    // Only the letters A to Z are changed, so the result does not depend on the locale. The
    // lowered copy serves the comparison below; the entry keeps the original letter case.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (lower != "g22flock" && lower != "m4flock" && lower != "uspghosts")
        add(Kind::SkinTexture, textureName, reason + " (3D view)");
}

// Reads all three values before adding anything, so a row with a missing or non-string value
// throws without leaving entries behind. addCatalog catches the exception.
void ExpectedResources::addCatalogRow(const nlohmann::json& row)
{
    const std::string key = row.at("Key").get<std::string>();
    const std::string skin = row.at("SkinName").get<std::string>();
    const std::string collection = row.at("Collection").get<std::string>();
    const std::string reason = "catalog row " + key + " / " + skin;
    // A container's picture is named after its collection, so that takes the place of SkinName in
    // the pair.
    if (key == "case" || key == "box")
        addPair(key, collection, reason);
    else
        addPair(key, skin, reason);
    if (key == "sticker" && !collection.empty())
        add(Kind::Sprite, "inventaryCases/" + collection + "stickerpack", reason + " (sticker pack)");
    // What remains is case, box and sticker. Weapons and fragments ask for no logo, and an empty
    // collection has none to ask for.
    if (isNonWeaponKey(key) && key != "fragment" && !collection.empty())
        add(Kind::Sprite, collection + "_logo", reason + " (collection logo)");
}

// Each row has its own try block, so a bad row costs its own entries and no others. Its message
// starts with the row's index, counted from 0.
void ExpectedResources::addCatalog(const nlohmann::json& rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        try {
            addCatalogRow(rows.at(i));
        } catch (const nlohmann::json::exception& e) {
            malformedRows_.push_back("row " + std::to_string(i) + ": " + e.what());
        }
    }
}

void ExpectedResources::addFixed()
{
    // The last argument is the least number of sprites the sheet must hold; more are accepted.
    add(Kind::Sheet, "rarity", "card bottoms by rarity", 6);
    add(Kind::Sprite, "case_bottom", "card bottom of containers and the nameless collection");
    for (const char* path : {"goldIcon", "coinIcon", "reviewButGraddient", "okButGraddient", "plus", "delete",
                             "nothing", "search", "close", "grad_0", "grad_1", "grad_2", "grad_3", "grad_4",
                             "contbut", "terorbut"})
        add(Kind::Sprite, path, "interface picture");
    add(Kind::Sprite, "smallGuns/emptyItem", "strip placeholder cell");
    add(Kind::Sprite, "Stickers/9livesswap", "texture answer for any sticker");
    add(Kind::Sheet, "ranks", "rank emblems", 18);
    add(Kind::Sheet, "icons", "avatars", 12);
    add(Kind::Sheet, "maps", "random backgrounds", 5);
    add(Kind::Sheet, "guns/usp", "match loading pictures", 5);
    add(Kind::Sheet, "guns/g22", "match loading pictures", 5);
    for (const std::string& gun : SmallGunLoader::weaponKeys())
        add(Kind::Sheet, "smallGuns/" + gun, "preloaded small-picture sheet");
    for (const char* clip : {"menuClick", "case_open"})
        add(Kind::Sound, clip, "interface sound");
    for (const char* model : modelNames)
        add(Kind::Model, std::string("3dModels/") + model, "model placement table");
    add(Kind::Material, "3dModels/GunMaterial", "weapon material");

    // The drop lists name items by key pair just as the catalog does, so they go through the same
    // addPair. An item found in both yields one entry, with the reason of whichever came first.
    for (const std::string& list : GridList::fixedListNames()) {
        const std::string reason = "drop list \"" + list + "\"";
        for (const auto& [gun, skin] : GridList::fixedList(list))
            addPair(gun, skin, reason);
        // The name of a drop list doubles as the name of its fragment picture; "gift" is the
        // exception and asks for none.
        if (list != "gift")
            add(Kind::Sprite, "inventaryCases/" + list + "fragment", "fragment stack " + list);
    }
    add(Kind::Sprite, "inventaryCases/giftbox", "first-run gift box");
    add(Kind::Sprite, "inventaryCases/furiouscase", "first-run gift case");
    add(Kind::Sprite, "inventaryCases/origincase", "first-run gift case");
    // The collection name is used as it stands, so the first path is "brimhold 2_logo" with its
    // space.
    for (const char* collection : {"brimhold 2", "gift"})
        add(Kind::Sprite, std::string(collection) + "_logo", "collection logo");
}

// Collects the assets of one object and then of its children, to any depth. The source is passed
// down unchanged, so a nested object is reported with its file and its own name, not with its
// parents.
void ExpectedResources::addObject(const nlohmann::json& object, const std::string& source,
                                  const engine::ComponentRegistry& registry)
{
    if (!object.is_object())
        return;
    const std::string name = object.value("name", std::string("?"));
    // A prefab entry's overrides name a type and fields as a component does.
    nlohmann::json components = object.value("components", nlohmann::json::array());
    // Appended to a copy of the component list, so the scene itself is not changed and one loop
    // handles both.
    for (const auto& override : object.value("overrides", nlohmann::json::array()))
        components.push_back(override);
    for (const auto& component : components) {
        // Entries without a type in text form are skipped. The contains check must come first,
        // because reading a missing key of a const JSON object with [] is undefined.
        if (!component.is_object() || !component.contains("type") || !component["type"].is_string())
            continue;
        const std::string typeName = component["type"].get<std::string>();
        const engine::ComponentType* type = registry.find(typeName);
        // Without a registered type there is no telling which fields hold assets, so the component
        // is skipped. Its name is noted once, however many objects use it, and the caller decides
        // what to do with the list.
        if (!type) {
            if (std::find(uninspectedTypes_.begin(), uninspectedTypes_.end(), typeName) == uninspectedTypes_.end())
                uninspectedTypes_.push_back(typeName);
            continue;
        }
        const auto fields = component.value("fields", nlohmann::json::object());
        // The loop follows the registered fields, not those in the JSON, because the registration
        // alone says which strings are asset paths. A field absent from the JSON gives no entry.
        for (const auto& field : type->fields()) {
            const auto value = fields.find(field.name);
            if (value == fields.end())
                continue;
            const std::string reason = source + ": " + name + ": " + typeName + "." + field.name;
            // An empty string means that no asset is set, so it is not looked up.
            if (field.kind == engine::FieldKind::Asset && value->is_string() && !value->get<std::string>().empty())
                add(Kind::SceneAsset, value->get<std::string>(), reason);
            // Lists are searched one level deep. Their elements share a reason that names the
            // field but not the position in the list.
            if (field.kind == engine::FieldKind::List && field.elementKind == engine::FieldKind::Asset && value->is_array())
                for (const auto& element : *value)
                    if (element.is_string() && !element.get<std::string>().empty())
                        add(Kind::SceneAsset, element.get<std::string>(), reason);
        }
    }
    for (const auto& child : object.value("children", nlohmann::json::array()))
        addObject(child, source, registry);
}

void ExpectedResources::addScene(const nlohmann::json& scene, const std::string& source,
                                 const engine::ComponentRegistry& registry)
{
    // A document without "objects" adds nothing and raises no error.
    for (const auto& object : scene.value("objects", nlohmann::json::array()))
        addObject(object, source, registry);
}

// Returns an empty string if the entry resolves, or else a short text that the tests print or
// compare word for word. Some kinds are satisfied by a file being there, others also load it, so a
// broken file can pass under one kind and fail under another.
std::string ExpectedResources::problem(const Entry& entry)
{
    switch (entry.kind) {
    case Kind::Sprite:
        return engine::Resources::resolve(entry.path, {".png"}) ? "" : "no picture";
    case Kind::Sheet: {
        if (!engine::Resources::resolve(entry.path, {".png"}))
            return "no picture";
        // The picture alone is not enough, since it may be cut into too few sprites: a "ranks"
        // sheet with 17 would fail against its minimum of 18.
        const auto count = engine::SpriteLibrary::loadSheet(entry.path).size();
        if (static_cast<int>(count) < entry.minSprites)
            return "the sheet has " + std::to_string(count) + " sprites, at least " + std::to_string(entry.minSprites) +
                   " needed";
        return "";
    }
    case Kind::Sound:
#ifdef CONTENT_CHECK_WITH_ENGINE_AUDIO
    {
        const auto clip = engine::AudioClip::load(entry.path);
        if (!clip)
            return "no sound";
        // The length is checked for WAV files alone; a sound in another format passes once it has
        // loaded.
        return clip->file().extension() != ".wav" || clip->length() > 0 ? "" : "not a readable WAV file";
    }
#else
        // Without the audio engine only the presence of a file is checked, so an unreadable WAV is
        // not noticed in such a build.
        return engine::Resources::resolve(entry.path, {".wav", ".ogg", ".mp3"}) ? "" : "no sound";
#endif
    case Kind::Model: {
        const auto file = engine::Resources::resolve(entry.path, {".obj"});
        if (!file)
            return "no model";
#ifdef CONTENT_CHECK_WITH_ENGINE_PLATFORM
        // Where the loader is built in, the model must also load; elsewhere finding the file is
        // enough.
        if (!engine::ObjLoader::load(*file))
            return "the model does not load";
#endif
        return "";
    }
    case Kind::Material:
        return engine::Material::load(entry.path) ? "" : "no readable material";
    case Kind::SceneAsset: {
        // "sheet#N" names sprite N of a sheet, as images read it.
        const auto hash = entry.path.rfind('#');
        // The text after the last hash must be digits and nothing else, with at least one of them.
        // Otherwise, as with "icons#" or "icons#-1", the hash is part of an ordinary file name and
        // the lookup at the end of this case applies.
        if (hash != std::string::npos && hash + 1 < entry.path.size() &&
            entry.path.find_first_not_of("0123456789", hash + 1) == std::string::npos) {
            const std::string sheet = entry.path.substr(0, hash);
            if (!engine::Resources::resolve(sheet, {".png"}))
                return "no picture";
            const std::size_t index = std::stoul(entry.path.substr(hash + 1));
            const std::size_t count = engine::SpriteLibrary::loadSheet(sheet).size();
            // Indexes start at 0, so a count of 12 admits 0 to 11.
            return index < count ? "" : "the sheet has " + std::to_string(count) + " sprites";
        }
        // An asset field does not say here whether it holds a picture, a sound, a model or data,
        // so a file with any of these extensions is accepted.
        return engine::Resources::resolve(entry.path, {".png", ".wav", ".ogg", ".mp3", ".obj", ".json"}) ? "" : "no file";
    }
    case Kind::SkinTexture:
        return skinTextureProblem(entry.path);
    }
    // Reached when the value matches none of the cases above, for example after a new kind is
    // added without a case here.
    return "unknown kind";
}
