/*
 * Loads pictures as single sprites or as sheets cut up by a JSON file beside them, and remembers
 * the results by path. Both loaders check their cache, load the texture, read the metadata and
 * store what they built. The helpers report malformed metadata by throwing; loadSprite() then
 * keeps the plain sprite, while loadSheet() gives up the whole sheet. The two caches are separate,
 * so one path can yield a sprite "x" and a different sprite object "x#0".
 */
#include "engine/render/SpriteLibrary.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/services/Log.h"
#include "engine/services/Resources.h"

namespace engine {

namespace {

using SheetCache = std::map<std::string, std::vector<std::shared_ptr<Sprite>>, std::less<>>;

// The cache is built on first use, so it does not depend on the initialisation order of other
// static objects.
SheetCache& sheetCache()
{
    static SheetCache cache;
    return cache;
}

std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& spriteCache()
{
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> cache;
    return cache;
}

// A "border": [left, bottom, right, top] member of `entry` in texels, or none.
std::optional<glm::vec4> readBorder(const nlohmann::json& entry)
{
    auto border = entry.find("border");
    if (border == entry.end())
        return std::nullopt;
    // A present but misshapen border is an error, unlike an absent one; the loaders catch this and
    // log it.
    if (!border->is_array() || border->size() != 4)
        throw std::runtime_error("\"border\" must be [left, bottom, right, top]");
    return glm::vec4{border->at(0).get<float>(), border->at(1).get<float>(), border->at(2).get<float>(),
                     border->at(3).get<float>()};
}

// The metadata of the picture `path` ("<path>.sheet.json"), or none when it
// has none. Throws on a file that is not valid JSON.
std::optional<nlohmann::json> readMetadata(std::string_view path, std::filesystem::path& file)
{
    // For "rarity" this looks up "rarity.sheet" with the extension ".json".
    const auto found = Resources::resolve(std::string(path) + ".sheet", {".json"});
    if (!found)
        return std::nullopt;
    // Set before parsing, so the caller's catch block can name the file when parse() throws.
    file = *found;
    return nlohmann::json::parse(Resources::readFile(*found).value_or(""));
}

// Sub-sprites listed one by one:
// {"sprites": [{"name", "rect": [x, y, w, h], "pivot": [px, py], "border": [l, b, r, t]}]}.
std::vector<std::shared_ptr<Sprite>> listedSprites(const nlohmann::json& list, const std::shared_ptr<Texture>& texture)
{
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const auto& entry : list) {
        // "rect" is required: at() throws when it or one of its four numbers is missing, and that
        // rejects the whole sheet, not just this entry.
        const auto& r = entry.at("rect");
        const Rect rect{r.at(0).get<float>(), r.at(1).get<float>(), r.at(2).get<float>(), r.at(3).get<float>()};
        glm::vec2 pivot{0.5f, 0.5f};
        if (entry.contains("pivot"))
            pivot = {entry["pivot"].at(0).get<float>(), entry["pivot"].at(1).get<float>()};
        // The number is the entry's position: the second entry without a name, on a texture named
        // "rarity", becomes "rarity_1".
        const std::string name = entry.value("name", texture->name() + "_" + std::to_string(sprites.size()));
        sprites.push_back(std::make_shared<Sprite>(texture, rect, pivot, name));
        // The border comes after construction because setBorder() clamps against the sprite's
        // final rectangle.
        if (const auto border = readBorder(entry))
            sprites.back()->setBorder(*border);
    }
    return sprites;
}

// Equal cells: {"grid": {"cellWidth", "cellHeight", "count"}}, numbered left to
// right from the top row down, as the picture reads.
std::vector<std::shared_ptr<Sprite>> gridSprites(const nlohmann::json& grid, const std::shared_ptr<Texture>& texture)
{
    const int cellWidth = grid.at("cellWidth").get<int>();
    const int cellHeight = grid.at("cellHeight").get<int>();
    // Checked before the divisions below, which a zero would break.
    if (cellWidth <= 0 || cellHeight <= 0)
        throw std::runtime_error("cell size must be positive");
    // Whole cells only: a 130 texel wide picture with 64 texel cells has 2 columns, and the 2
    // texels left over at the right go unused. Leftover rows fall at the bottom, since cells are
    // counted from the top.
    const int columns = texture->width() / cellWidth;
    const int rows = texture->height() / cellHeight;
    const int count = grid.value("count", columns * rows);
    // This also protects the division by `columns` in the loop: when no cell fits, the product is
    // 0, so a positive count throws and any other count skips the loop.
    if (count > columns * rows)
        throw std::runtime_error("more cells than the picture holds");
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int rowFromTop = i / columns;
        // Texel y grows upward while cells are numbered downward, hence the subtraction. In a
        // 128x128 picture with 64x64 cells, cell 1 sits at (64, 64), top right, and cell 2 at (0,
        // 0), bottom left.
        const Rect rect{static_cast<float>(column * cellWidth),
                        static_cast<float>(texture->height() - (rowFromTop + 1) * cellHeight),
                        static_cast<float>(cellWidth), static_cast<float>(cellHeight)};
        sprites.push_back(std::make_shared<Sprite>(texture, rect, glm::vec2{0.5f, 0.5f},
                                                   texture->name() + "_" + std::to_string(i)));
    }
    return sprites;
}

} // namespace

std::shared_ptr<Sprite> SpriteLibrary::loadSprite(std::string_view path)
{
    auto& cache = spriteCache();
    if (auto found = cache.find(path); found != cache.end())
        return found->second;
    // A missing picture is not cached, so a later call tries again.
    auto texture = Texture::load(path);
    if (!texture)
        return nullptr;
    // The empty rectangle makes the sprite cover the whole texture.
    auto sprite = std::make_shared<Sprite>(texture, Rect{}, glm::vec2{0.5f, 0.5f}, std::string(path));
    sprite->setResourcePath(std::string(path));
    // The whole picture takes the top-level border of its metadata.
    std::filesystem::path metaFile;
    try {
        if (const auto meta = readMetadata(path, metaFile))
            if (const auto border = readBorder(*meta))
                sprite->setBorder(*border);
    } catch (const std::exception& e) {
        // The error costs only the border: the sprite is still cached and returned, so the
        // metadata is not read again until the cache is cleared.
        Log::error("SpriteLibrary: bad sheet metadata " + metaFile.string() + ": " + e.what());
    }
    cache.emplace(std::string(path), sprite);
    return sprite;
}

std::vector<std::shared_ptr<Sprite>> SpriteLibrary::loadSheet(std::string_view path)
{
    auto& cache = sheetCache();
    if (auto found = cache.find(path); found != cache.end())
        return found->second;
    auto texture = Texture::load(path);
    if (!texture)
        return {};
    std::vector<std::shared_ptr<Sprite>> sprites;
    // Declared outside the try block so the catch can still name the file.
    std::filesystem::path metaFile;
    try {
        const auto meta = readMetadata(path, metaFile);
        if (meta && meta->contains("sprites"))
            sprites = listedSprites(meta->at("sprites"), texture);
        else if (meta && !meta->contains("border"))
            sprites = gridSprites(meta->at("grid"), texture);
        else
            sprites.push_back(std::make_shared<Sprite>(texture, Rect{}, glm::vec2{0.5f, 0.5f}, std::string(path)));
        // A top-level border is every cell's (a listed sprite's own wins).
        if (const auto border = meta ? readBorder(*meta) : std::nullopt)
            for (const auto& sprite : sprites)
                if (sprite->border() == glm::vec4(0.0f))
                    sprite->setBorder(*border);
    } catch (const std::exception& e) {
        Log::error("SpriteLibrary: bad sheet metadata " + metaFile.string() + ": " + e.what());
        // Returning before the cache is filled means the next call reads the metadata again, and
        // logs again if it is still bad.
        return {};
    }
    // The number is the position in the returned vector, counted from 0, whatever name the sprite
    // has. Paths are set before caching, so later callers get them too.
    for (std::size_t i = 0; i < sprites.size(); ++i)
        sprites[i]->setResourcePath(std::string(path) + "#" + std::to_string(i));
    // The cache and the caller hold separate vectors that point to the same sprites: reordering a
    // result is harmless to others, while changing a sprite shows everywhere.
    cache.emplace(std::string(path), sprites);
    return sprites;
}

bool SpriteLibrary::exists(std::string_view path)
{
    // The path check comes first, so resolve() is not called for a path that fails it. Only the
    // PNG is looked up; nothing is loaded or cached.
    return Resources::isSafePath(path) && Resources::resolve(path, {".png"}).has_value();
}

void SpriteLibrary::clearCache()
{
    // Sprites held elsewhere live on with their textures, as only the cache's references go.
    // Loading the same path afterwards makes a new Sprite object, so pointers from before and
    // after differ.
    spriteCache().clear();
    sheetCache().clear();
    Texture::clearCache();
}

} // namespace engine
