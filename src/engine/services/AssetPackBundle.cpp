/*
 * Turns a bundle folder's JSON index into an object that knows which sprites the folder holds and
 * where their pictures lie. open reads and filters the index and hands the remaining names to the
 * private constructor, while the public constructor takes a ready set and reads no file. The names
 * are kept as a set for lookup and as a list for order.
 */
#include "engine/services/AssetPackBundle.h"

#include "engine/services/Log.h"
#include "engine/services/Resources.h"

#include <nlohmann/json.hpp>

namespace engine {

bool AssetPackBundle::isPlainName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != ".." &&
           Resources::isSafePath(name);
}

AssetPackBundle::AssetPackBundle(std::string name, std::filesystem::path folder,
                                 std::set<std::string, std::less<>> sprites)
    : name_(std::move(name)), folder_(std::move(folder)), sprites_(std::move(sprites)),
      order_(sprites_.begin(), sprites_.end())
{
}

// The set copies the names before the list is moved from, because members initialise in
// declaration order and sprites_ is declared before order_.
AssetPackBundle::AssetPackBundle(std::string name, std::filesystem::path folder, std::vector<std::string> order)
    : name_(std::move(name)), folder_(std::move(folder)), sprites_(order.begin(), order.end()),
      order_(std::move(order))
{
}

std::shared_ptr<AssetPackBundle> AssetPackBundle::open(const std::string& name, const std::filesystem::path& folder)
{
    std::optional<std::string> index = Resources::readFile(folder / kIndexFile);
    // With exceptions off, broken text parses to a discarded value, which fails the object test
    // below just as the null value of an unreadable file does.
    nlohmann::json data = index ? nlohmann::json::parse(*index, nullptr, false) : nlohmann::json();
    const auto list = data.is_object() ? data.find("sprites") : data.end();
    if (!data.is_object() || list == data.end() || !list->is_array()) {
        Log::error("AssetPackBundle: the index of the bundle \"" + name + "\" in " + folder.string() +
                   " is missing or malformed");
        return nullptr;
    }
    std::vector<std::string> order;
    std::set<std::string, std::less<>> seen;
    // A duplicate keeps its first place: "b", "a", "b" gives the order b, a.
    for (const auto& entry : *list)
        if (entry.is_string() && isPlainName(entry.get<std::string>()) && seen.insert(entry.get<std::string>()).second)
            order.push_back(entry.get<std::string>());
    return std::shared_ptr<AssetPackBundle>(new AssetPackBundle(name, folder, std::move(order)));
}

std::optional<std::filesystem::path> AssetPackBundle::spriteFile(std::string_view spriteName) const
{
    if (!sprites_.contains(spriteName))
        return std::nullopt;
    return folder_ / (std::string(spriteName) + ".png");
}

} // namespace engine
