/*
 * Holds the sticker lists read from a JSON file and answers questions about stickers on weapons.
 * startUp creates the single instance and loads the file into it; Instance then hands out the same
 * object. The remaining checks are static and use only their arguments, a fixed key table or the
 * picture files, so they work before startUp too.
 */
#include "items/StickersController.h"

#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "engine/services/Resources.h"
#include "items/SpriteResource.h"

#include <nlohmann/json.hpp>

#include <array>
#include <memory>

namespace {

// The array size must match the number of keys. A spare slot would be an empty view, and
// checkIfCanApplySticker would then return false for an empty gun name.
constexpr std::array<std::string_view, 20> kNoStickers{
    "m9",    "karambit", "jkommando", "butterfly", "flip",   "kunai", "scorpion",
    "tanto", "dual daggers", "kukri", "stiletto", "fang",   "sting", "flash",
    "he",    "smoke",    "molotov",   "thermite",  "gloves", "mantis",
};

std::unique_ptr<StickersController>& processInstance()
{
    static std::unique_ptr<StickersController> instance;
    return instance;
}

// A missing member or a text of the wrong type throws here. loadStickerFile catches it, so one bad
// row rejects the whole file.
StickerItem readSticker(const nlohmann::json& row)
{
    StickerItem sticker;
    sticker.type = row.at("type").get<std::string>();
    sticker.rarity = row.at("rarity").get<std::string>();
    sticker.name = row.at("name").get<std::string>();
    sticker.inventoryIndex = row.at("inventoryIndex").get<int>();
    sticker.appliedIndex = row.at("appliedIndex").get<int>();
    sticker.price = row.at("price").get<float>();
    return sticker;
}

} // namespace

StickersController* StickersController::Instance() { return processInstance().get(); }

StickersController& StickersController::startUp()
{
    // Later calls return the existing instance without reading the file again, so changes made to
    // SkinsDictionary in between are kept.
    if (!processInstance()) {
        processInstance() = std::make_unique<StickersController>();
        processInstance()->loadStickerFile(engine::Application::streamingAssetsPath() / "stickers.json");
    }
    return *processInstance();
}

void StickersController::loadStickerFile(const std::filesystem::path& file)
{
    std::error_code ec;
    // The error_code overload reports a file system failure as "not a regular file" instead of
    // throwing, so that case also leaves the dictionary as it was.
    if (!std::filesystem::is_regular_file(file, ec))
        return;
    std::optional<std::string> text = engine::Resources::readFile(file);
    // Rows are gathered in a local map and moved over only after the last one has parsed, so a
    // half-read file never shows in SkinsDictionary.
    std::map<std::string, std::vector<StickerItem>> lists;
    try {
        if (!text)
            throw std::runtime_error("cannot be read");
        nlohmann::json document = nlohmann::json::parse(*text);
        if (!document.is_object())
            throw std::runtime_error("is not a JSON object of lists");
        for (const auto& [name, rows] : document.items()) {
            if (!rows.is_array())
                throw std::runtime_error("member \"" + name + "\" is not a list");
            // Indexing creates the entry even when the array has no rows, so an empty list still
            // appears under its name.
            std::vector<StickerItem>& list = lists[name];
            for (const nlohmann::json& row : rows)
                list.push_back(readSticker(row));
        }
    } catch (const std::exception& error) {
        engine::Log::error("The sticker file \"" + file.string() + "\" was not read: " + error.what());
        SkinsDictionary.clear();
        return;
    }
    SkinsDictionary = std::move(lists);
}

bool StickersController::checkIfCanApplySticker(std::string_view gunName)
{
    for (std::string_view key : kNoStickers)
        if (key == gunName)
            return false;
    return true;
}

std::optional<std::filesystem::path> StickersController::getStickerSprite(std::string_view stickerKey)
{
    std::string name(stickerKey);
    // Picture names carry no spaces or hyphens: the key "red-hot star" looks for
    // "Stickers/Applied/redhotstar".
    std::erase_if(name, [](char c) { return c == ' ' || c == '-'; });
    return SpriteResource::find("Stickers/Applied/" + name);
}

bool StickersController::checkIfSomethingChanged(const InventoryItem& first, const InventoryItem& second)
{
    // Slots are compared by position, so the same stickers in a different order count as a change.
    return first.sticker1 != second.sticker1 || first.sticker2 != second.sticker2 ||
           first.sticker3 != second.sticker3 || first.sticker4 != second.sticker4;
}
