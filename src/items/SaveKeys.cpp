/*
 * Builds save keys by joining strings and finds unused ones by asking the save file. Neither
 * search reserves its result, so the caller has to store under that key before asking again.
 */
#include "items/SaveKeys.h"

#include "engine/services/Log.h"
#include "engine/services/RandomSource.h"
#include "store/SaveFile.h"

std::string SaveKeys::weapon(int64_t time, std::string_view gunName) { return std::to_string(time) + std::string(gunName); }

std::string SaveKeys::container(int64_t time, std::string_view collection)
{
    return std::to_string(time) + std::string(collection) + "_case";
}

std::string SaveKeys::fragment(std::string_view rarityWord) { return "fragment" + std::string(rarityWord); }

std::string SaveKeys::forItem(const InventoryItem& item)
{
    // Has to come first: a fragment stack also has isitcase set and would otherwise get a
    // container key.
    if (item.isitcase && item.gun_name == "fragment")
        return fragment(InventoryItem::text(item.skin_name));
    if (item.isitcase || item.isitbox || item.isitsitckerpack)
        return container(item.time, InventoryItem::text(item.collection));
    return weapon(item.time, InventoryItem::text(item.gun_name));
}

std::string SaveKeys::longestForRow(const InventoryItemSolid& row)
{
    if (row.Key == "fragment")
        return fragment(row.SkinName);
    // kIdLimit - 1 is 999999999, nine digits, the widest id that can be drawn.
    if (row.Key == "case" || row.Key == "box")
        return container(kIdLimit - 1, row.Collection);
    return weapon(kIdLimit - 1, row.Key);
}

std::optional<int64_t> SaveKeys::newItemId(Orlindel::Tallybook::SaveFile& database,
                                           const std::function<std::string(int64_t)>& keyOf)
{
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // The limit of 1,000,000,000 fits a 32-bit int, so the cast loses nothing.
        int64_t id = engine::RandomSource::system().range(0, static_cast<int>(kIdLimit));
        if (!database.HasKey(keyOf(id)))
            return id;
    }
    engine::Log::error("No free item id found after 1000 draws; nothing is stored.");
    return std::nullopt;
}

int64_t SaveKeys::nextFreeCount(Orlindel::Tallybook::SaveFile& database, std::string_view collection, int64_t count)
{
    // With count 4 and the key for 5 already stored, the result is 6.
    int64_t next = count + 1;
    while (database.HasKey(container(next, collection)))
        ++next;
    return next;
}
