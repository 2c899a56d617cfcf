#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CatalogRows.h"
#include "PlaceholderPainter.h"
#include "TextPainter.h"

// Makes the placeholder content of the game: every picture, sheet, sound,
// model and skin texture that the catalog, the sticker list and the
// description file call for, in a folder laid out like content/
// (resources/..., packs/textures_bundle/...).
class ContentGenerator {
public:
    struct Options {
        std::filesystem::path contentDir;      // committed content: resources/, streaming/
        std::filesystem::path descriptionFile; // what to make besides the catalog's pictures
        std::filesystem::path outputDir;       // the generated folder; replaced as a whole
        int threads = 4;
    };

    // Reads the description, the catalog and the sticker list. Throws
    // std::runtime_error naming the file when one of them is malformed, or
    // when the font cannot be opened.
    explicit ContentGenerator(Options options);

    // Replaces the output folder with freshly generated content. The folder
    // is only removed when it is empty or was made by this generator (it
    // holds the marker file ".contentgen"); otherwise nothing is touched and
    // the result is false. Every file that cannot be written is reported on
    // stderr and makes the result false; the others are still written. The
    // stamp file ".stamp" is written last, only on success.
    bool run();

    // Writes one picture that shows the rarity sheet, "case_bottom" and a few
    // generated cards, for looking at by eye. False when it cannot be written.
    bool writeContactSheet(const std::filesystem::path& file);

    // Relative paths of the files the last run made (all of them when it
    // returned true), sorted.
    std::vector<std::string> writtenFiles() const;

private:
    using Job = std::function<bool(const std::filesystem::path& file)>;
    struct WeaponPicture {
        std::string gunKey, skinName, rarity;
    };

    // Queues `job` to write `relative` under the output folder, once: a
    // second claim of the same path is ignored, an unsafe path is refused.
    void claim(const std::string& relative, Job job);
    void claimPicture(const std::string& resourcePath, std::function<Canvas()> draw);
    void planRow(const CatalogRows::Row& row);
    void planLogo(const std::string& collection);
    void planFixed();
    void planSheets();
    void planSounds();
    void planModels();
    void planBundle();
    // The colour a rarity's art is drawn in: its "card" colour where the
    // description gives one (white text stays legible on it), else its own.
    static engine::Color32 cardColour(const nlohmann::json& rarity);
    engine::Color32 rarityColour(const std::string& code) const;
    // The silhouette kind of a weapon key ("weaponKinds"); "rifle" for an unlisted key.
    std::string weaponKind(const std::string& gunKey) const;
    int size(const char* name, int axis) const;
    bool prepareOutput();

    Options options_;
    nlohmann::json description_;
    std::vector<CatalogRows::Row> rows_;
    std::vector<std::string> stickerNames_;
    TextPainter text_;
    PlaceholderPainter painter_;
    std::map<std::string, Job> jobs_;
    std::vector<WeaponPicture> weapons_;
    std::vector<std::string> bundleNames_;
};
