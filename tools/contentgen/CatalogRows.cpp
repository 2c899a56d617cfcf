/*
 * Turns two JSON files into plain rows and names. Both readers load through readJson() and then
 * treat trouble by its size: a missing file gives an empty result, a file that does not parse or
 * has the wrong outer type throws, and a single bad row is reported and left out.
 */
#include "CatalogRows.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

// The parsed file, or null when it does not exist.
nlohmann::json readJson(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

// Throws a JSON exception when the member is missing or is not a string; readCatalog() relies on
// that to reject the row.
std::string member(const nlohmann::json& row, const char* name)
{
    return row.at(name).get<std::string>();
}

} // namespace

std::vector<CatalogRows::Row> CatalogRows::readCatalog(const std::filesystem::path& file)
{
    const nlohmann::json rows = readJson(file);
    // A file that holds just the JSON value null ends up here too, as if it were missing.
    if (rows.is_null())
        return {};
    if (!rows.is_array())
        throw std::runtime_error(file.string() + ": the catalog is not a JSON array");
    std::vector<Row> result;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The try block sits inside the loop so that a bad row costs only itself.
        try {
            const auto& row = rows[i];
            result.push_back({member(row, "Key"), member(row, "SkinName"), member(row, "Collection"),
                              member(row, "Rarity")});
        } catch (const nlohmann::json::exception& e) {
            std::cerr << "contentgen: skipping catalog row " << i << ": " << e.what() << "\n";
        }
    }
    return result;
}

std::vector<std::string> CatalogRows::readStickerNames(const std::filesystem::path& file)
{
    const nlohmann::json lists = readJson(file);
    if (lists.is_null())
        return {};
    if (!lists.is_object())
        throw std::runtime_error(file.string() + ": the sticker file is not a JSON object");
    std::vector<std::string> names;
    for (const auto& [listName, list] : lists.items()) {
        if (!list.is_array())
            continue;
        for (const auto& row : list) {
            // contains() has to come before row["name"], because on a const object that operator
            // must not be used with a missing key.
            if (row.is_object() && row.contains("name") && row["name"].is_string())
                names.push_back(row["name"].get<std::string>());
            else
                std::cerr << "contentgen: skipping a sticker row of " << listName << " without a name\n";
        }
    }
    return names;
}
