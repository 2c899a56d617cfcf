/*
 * Plans a folder of generated pictures, sounds, models and JSON files from a description file and
 * the catalog, then writes it with several threads. The plan methods fill jobs_, which maps a
 * relative path to the function that writes that file. planRow() also collects weapons_, from
 * which planSheets() and planBundle() work, so the rows must be planned before those two. run()
 * keeps this order, replaces the output folder and hands the jobs to the threads.
 * writeContactSheet() draws a separate sample picture and takes its example weapons from the last
 * run's weapons_.
 */
#include "ContentGenerator.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "MeshWriter.h"
#include "ModelTemplates.h"
#include "ResourceNames.h"
#include "SpriteSheetWriter.h"
#include "ToneWriter.h"
#include "engine/render/Colors.h"
#include "engine/services/Resources.h"

namespace fs = std::filesystem;

namespace {

// Marks a folder as made by this generator; prepareOutput() deletes a folder that is not empty
// only when it finds this file.
const char* const markerFile = ".contentgen";
// Written last, and only when every job succeeded, so a folder without it is not a complete
// result.
const char* const stampFile = ".stamp";
const char* const bundleFolder = "packs/textures_bundle";

nlohmann::json readDescription(const fs::path& file)
{
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read the description " + file.string());
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

// A file that could not be opened leaves the stream failed, so the final flush() reports that as
// well as a failed write.
bool writeJson(const fs::path& file, const nlohmann::json& value)
{
    std::ofstream out(file);
    out << value.dump(1) << "\n";
    return static_cast<bool>(out.flush());
}

// Takes the first of the three extensions that exists, .json before .txt before .bytes. When none
// does, the .json path is returned and readCatalog() makes an empty list of it.
fs::path catalogFile(const fs::path& contentDir)
{
    for (const char* extension : {".json", ".txt", ".bytes"}) {
        fs::path file = contentDir / "resources" / (std::string("InventoryItems") + extension);
        if (fs::exists(file))
            return file;
    }
    return contentDir / "resources" / "InventoryItems.json";
}

// Throws on text that is no colour. Inside a job the worker turns this into a failed file; in a
// plan method it leaves run() before the output folder is touched.
engine::Color32 parseColour(const nlohmann::json& text)
{
    const auto colour = engine::Colors::parse(text.get<std::string>());
    if (!colour)
        throw std::runtime_error("not a colour: " + text.dump());
    return engine::Colors::toColor32(*colour);
}

// Replaces the first "{0}" only: "Item {0}" with index 3 becomes "Item 3". Text without the mark
// comes back unchanged.
std::string replaceIndex(std::string text, int index)
{
    if (const auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(index));
    return text;
}

} // namespace

// The initialisers build on each other: the description needs options_, the font comes from
// description_ and the painter needs text_. Members are set in the order the class declares them,
// so that order must match this one. A description that cannot be read or a malformed catalog
// throws from here.
ContentGenerator::ContentGenerator(Options options)
    : options_(std::move(options)), description_(readDescription(options_.descriptionFile)),
      rows_(CatalogRows::readCatalog(catalogFile(options_.contentDir))),
      stickerNames_(CatalogRows::readStickerNames(options_.contentDir / "streaming" / "stickers.json")),
      text_(description_.at("font").get<std::string>()), painter_(text_)
{
}

// Searches the description's lists for the key; a key found in none of them counts as a rifle, so
// a new weapon still gets a picture.
std::string ContentGenerator::weaponKind(const std::string& gunKey) const
{
    for (const auto& [kind, keys] : description_.at("weaponKinds").items())
        for (const auto& key : keys)
            if (key == gunKey)
                return kind;
    return "rifle";
}

// Axis 0 is the width and 1 the height. A size missing from the description throws.
int ContentGenerator::size(const char* name, int axis) const
{
    return description_.at("pictureSizes").at(name).at(axis).get<int>();
}

// A rarity may carry a "card" colour of its own; without one its general colour is used.
engine::Color32 ContentGenerator::cardColour(const nlohmann::json& rarity)
{
    return parseColour(rarity.contains("card") ? rarity.at("card") : rarity.at("colour"));
}

// The listed rarities come first, so "n" takes the case bottom's colour only when no rarity has
// that code. Any other unknown code, the empty one included, becomes a plain grey.
engine::Color32 ContentGenerator::rarityColour(const std::string& code) const
{
    for (const auto& rarity : description_.at("rarities"))
        if (rarity.at("code") == code)
            return cardColour(rarity);
    if (code == "n")
        return parseColour(description_.at("caseBottomColour"));
    return {150, 150, 150, 255};
}

// The first claim of a path wins and later ones are dropped silently. The plan methods rely on
// this: they may ask for the same logo many times, and no two threads get the same path.
void ContentGenerator::claim(const std::string& relative, Job job)
{
    if (!engine::Resources::isSafePath(relative)) {
        std::cerr << "contentgen: skipping the unsafe path \"" << relative << "\"\n";
        return;
    }
    jobs_.try_emplace(relative, std::move(job));
}

// `draw` runs inside the job, not here, so planning holds no pixels and a picture lives just as
// long as its file is being written.
void ContentGenerator::claimPicture(const std::string& resourcePath, std::function<Canvas()> draw)
{
    claim("resources/" + resourcePath + ".png",
          [draw = std::move(draw)](const fs::path& file) { return draw().savePng(file); });
}

// Picks the pictures by the row's key: containers, fragments and stickers have their own branches,
// and any other key is taken as a weapon. Only weapons are added to weapons_.
void ContentGenerator::planRow(const CatalogRows::Row& row)
{
    const engine::Color32 tint = rarityColour(row.rarity);
    const int containerSize = size("container", 0);
    // The job runs long after this call, when `row` may be gone, so the inner function captures
    // copies of the name, kind and colour.
    const auto containerOf = [this, containerSize](std::string name, std::string kind, engine::Color32 colour) {
        return [this, containerSize, name, kind, colour] {
            return painter_.container(containerSize, containerSize, name, kind, colour);
        };
    };
    planLogo(row.collection);
    if (row.key == "case" || row.key == "box") {
        // The colour comes from the collection and the key together, for example "origincase", so
        // the case and the box of one collection are coloured from different texts.
        claimPicture(ResourceNames::containerPicture(row.collection, row.key),
                     containerOf(row.collection, row.key, PlaceholderPainter::colourOf(row.collection + row.key)));
    } else if (row.key == "fragment") {
        claimPicture(ResourceNames::fragmentPicture(row.skinName), containerOf(row.skinName, "fragment", tint));
    } else if (row.key == "sticker") {
        const auto draw = [this, name = row.skinName] {
            return painter_.sticker(size("sticker", 0), size("sticker", 1), name);
        };
        // One drawing goes to three paths; each job draws it anew.
        claimPicture(ResourceNames::smallPicture("sticker", row.skinName), draw);
        claimPicture(ResourceNames::appliedSticker(row.skinName), draw);
        claimPicture(ResourceNames::appliedStickerForPainting(row.skinName), draw);
        if (!row.collection.empty())
            claimPicture(ResourceNames::containerPicture(row.collection, "stickerpack"),
                         containerOf(row.collection, "sticker pack", PlaceholderPainter::colourOf(row.collection)));
    } else {
        // A pair listed twice keeps the picture and rarity of its first row.
        const std::string picture = ResourceNames::smallPicture(row.key, row.skinName);
        // claim() would ignore the second picture, but weapons_ would still gain a second entry,
        // and the weapon would then appear twice in its sheet.
        if (jobs_.contains("resources/" + picture + ".png"))
            return;
        claimPicture(picture, [this, row, tint] {
            return painter_.weapon(size("weapon", 0), size("weapon", 1), row.key, row.skinName, tint, weaponKind(row.key));
        });
        weapons_.push_back({row.key, row.skinName, row.rarity});
    }
}

void ContentGenerator::planLogo(const std::string& collection)
{
    if (!collection.empty())
        claimPicture(ResourceNames::collectionLogo(collection),
                     [this, collection] { return painter_.logo(size("logo", 0), size("logo", 1), collection); });
}

// Claims what the description lists regardless of the catalog. It runs before the catalog rows, so
// where both lead to the same path the picture planned here stays.
void ContentGenerator::planFixed()
{
    const int bottomWidth = size("cardBottom", 0), bottomHeight = size("cardBottom", 1);
    // A cell is named by the number of cells before it, so the names run rarity_0, rarity_1 and so
    // on in the description's order of rarities.
    claim("resources/rarity.png", [this, bottomWidth, bottomHeight](const fs::path& file) {
        std::vector<SpriteSheetWriter::Cell> cells;
        for (const auto& rarity : description_.at("rarities"))
            cells.push_back({"rarity_" + std::to_string(cells.size()),
                             painter_.cardBottom(bottomWidth, bottomHeight, cardColour(rarity))});
        return SpriteSheetWriter::write(file, cells, static_cast<int>(cells.size()));
    });
    claimPicture("case_bottom", [this, bottomWidth, bottomHeight] {
        return painter_.cardBottom(bottomWidth, bottomHeight, parseColour(description_.at("caseBottomColour")));
    });
    for (const auto& icon : description_.at("icons"))
        claimPicture(icon.at("path"), [this, icon] {
            return painter_.icon(64, icon.at("label").get<std::string>(), parseColour(icon.at("colour")));
        });
    for (const auto& button : description_.at("buttons"))
        claimPicture(button.at("path"), [this, button] {
            return painter_.button(256, 64, parseColour(button.at("top")), parseColour(button.at("bottom")));
        });

    const int containerSize = size("container", 0);
    const std::string fragments = description_.at("fragmentCollection");
    // These fragments are coloured by their name, while those from catalog rows take the rarity's
    // colour. Being claimed first, a word listed here keeps its name colour even if the catalog
    // has the same fragment.
    for (const auto& word : description_.at("fragmentWords")) {
        const std::string name = word;
        claimPicture(ResourceNames::fragmentPicture(name), [this, name, containerSize] {
            return painter_.container(containerSize, containerSize, name, "fragment", PlaceholderPainter::colourOf(name));
        });
    }
    const std::string gift = description_.at("giftBox");
    claimPicture(ResourceNames::containerPicture(gift, "box"), [this, gift, containerSize] {
        return painter_.container(containerSize, containerSize, gift, "gift", {200, 60, 60, 255});
    });
    // The collection fills both name fields because planRow() reads the collection for cases and
    // boxes but the skin name for fragments.
    for (const auto& [kind, collections] : description_.at("extraContainers").items())
        for (const auto& collection : collections)
            planRow({kind, collection.get<std::string>(), collection.get<std::string>(), ""});
    planLogo(fragments);
    planLogo(gift);

    const std::string anySticker = description_.at("stickerForAnySkin");
    // The label is the part after the last slash. Without a slash rfind() gives npos, and npos + 1
    // wraps to 0, so the whole text is used.
    claimPicture(anySticker, [this, anySticker] {
        return painter_.sticker(size("sticker", 0), size("sticker", 1), anySticker.substr(anySticker.rfind('/') + 1));
    });
    // The empty collection means that neither a logo nor a sticker pack is claimed. A catalog row
    // for the same sticker can still add those later.
    for (const auto& name : stickerNames_)
        planRow({"sticker", name, "", ""});

    const int maskSize = size("mask", 0), patternSize = size("pattern", 0);
    for (const auto& gunKey : description_.at("patterns").at("masks"))
        claimPicture(ResourceNames::patternMask(gunKey.get<std::string>()),
                     [this, maskSize] { return painter_.patternMask(maskSize); });
    for (const auto& skinKey : description_.at("patterns").at("textures"))
        claimPicture(ResourceNames::patternTexture(skinKey.get<std::string>()),
                     [this, patternSize, name = skinKey.get<std::string>()] { return painter_.patternTexture(patternSize, name); });
}

// Needs the complete weapons_, since the skins of each small-gun sheet are picked here and not
// when the job runs.
void ContentGenerator::planSheets()
{
    for (const auto& sheet : description_.at("sheets"))
        claim("resources/" + sheet.at("path").get<std::string>() + ".png", [this, sheet](const fs::path& file) {
            std::vector<SpriteSheetWriter::Cell> cells;
            const int count = sheet.at("count");
            // Each cell is a little darker than the one before: with a count of 4 the amounts are
            // 0, 10, 20 and 30, and they stay below 40 for any count. A count of 0 skips the loop
            // and so the division.
            for (int i = 0; i < count; ++i)
                cells.push_back({sheet.at("path").get<std::string>() + "_" + std::to_string(i),
                                 painter_.labelledCell(128, 128, replaceIndex(sheet.at("label"), i),
                                                       PlaceholderPainter::darker(parseColour(sheet.at("colour")), i * 40 / count))});
            return SpriteSheetWriter::write(file, cells, 6);
        });

    // The weapons' small-picture sheets: every skin of the weapon, in catalog order.
    for (const auto& gun : description_.at("smallGunSheets")) {
        const std::string gunKey = gun;
        std::vector<WeaponPicture> skins;
        // Copies the matching weapons into a list of their own, which the job then keeps; the
        // cells follow the order of weapons_.
        for (const auto& weapon : weapons_)
            if (weapon.gunKey == gunKey)
                skins.push_back(weapon);
        claim("resources/smallGuns/" + gunKey + ".png", [this, gunKey, skins](const fs::path& file) {
            std::vector<SpriteSheetWriter::Cell> cells;
            for (const auto& skin : skins)
                cells.push_back({ResourceNames::smallPicture(skin.gunKey, skin.skinName),
                                 painter_.weapon(size("weapon", 0), size("weapon", 1), skin.gunKey, skin.skinName,
                                                 rarityColour(skin.rarity), weaponKind(skin.gunKey))});
            // A weapon without skins still gets one grey cell, so its sheet is never empty.
            if (cells.empty())
                cells.push_back({gunKey, painter_.weapon(size("weapon", 0), size("weapon", 1), gunKey, "",
                                                         {150, 150, 150, 255}, weaponKind(gunKey))});
            return SpriteSheetWriter::write(file, cells, 8);
        });
    }
}

// The samples are computed here, on the planning thread, and copied into the jobs, which merely
// write them. A malformed note therefore throws out of run() instead of failing a single file.
void ContentGenerator::planSounds()
{
    for (const auto& sound : description_.at("sounds")) {
        std::vector<ToneWriter::Note> notes;
        for (const auto& note : sound.at("notes"))
            notes.push_back({note.at(0).get<double>(), note.at(1).get<double>()});
        const auto samples = ToneWriter::tones(notes, sound.at("volume"), sound.at("decay"));
        claim("resources/" + sound.at("path").get<std::string>() + ".wav",
              [samples](const fs::path& file) { return ToneWriter::writeWav(file, samples); });
    }
    const auto& music = description_.at("music");
    const auto samples = ToneWriter::loop(music.at("notes").get<std::vector<double>>(), music.at("beatSeconds"),
                                          music.at("volume"));
    claim("resources/" + music.at("path").get<std::string>() + ".wav",
          [samples](const fs::path& file) { return ToneWriter::writeWav(file, samples); });
}

void ContentGenerator::planModels()
{
    // The description lists names under each shape; this turns it round to look a shape up by
    // name. A name listed under two shapes keeps the one read last.
    std::map<std::string, std::string> shapes;
    for (const auto& [shape, names] : description_.at("modelShapes").items())
        for (const auto& name : names)
            shapes[name.get<std::string>()] = shape;
    const auto& scales = description_.at("modelScales");
    for (const auto& entry : description_.at("models")) {
        ModelTemplates::Model model;
        model.name = entry.get<std::string>();
        // A model that no shape lists is built as a gun.
        model.shape = shapes.contains(model.name) ? shapes[model.name] : "gun";
        // The pair holds the placement scale first and the module scale second. A model without an
        // entry keeps the defaults of ModelTemplates::Model.
        if (scales.contains(model.name)) {
            model.placementScale = scales.at(model.name).at(0);
            model.moduleScale = scales.at(model.name).at(1);
        }
        claim("resources/" + ModelTemplates::meshPath(model.name) + ".obj", [model](const fs::path& file) {
            return ModelTemplates::mesh(model).save(file, model.name, 2);
        });
        // The prefab is built now and stored in the job, while the mesh above is built only when
        // its job runs.
        claim("prefabs/" + ModelTemplates::meshPath(model.name) + ".json",
              [prefab = ModelTemplates::templatePrefab(model)](const fs::path& file) { return writeJson(file, prefab); });
    }
    claim(std::string("resources/") + ModelTemplates::charmMeshPath + ".obj",
          [](const fs::path& file) { return ModelTemplates::charmMesh().save(file, "charm"); });
    claim(std::string("resources/") + ModelTemplates::materialPath + ".json",
          [](const fs::path& file) { return writeJson(file, ModelTemplates::material()); });
    const auto& material = description_.at("material");
    // The JSON library reads a braced list as an object when each element is a pair starting with
    // a string, and as an array otherwise. The extra braces around "_Color" make "properties" an
    // object, and the four ones become an array.
    const nlohmann::json materialJson = {{"shader", material.at("shader")},
                                         {"properties", {{"_Color", {1, 1, 1, 1}}}}};
    claim("resources/" + material.at("path").get<std::string>() + ".json",
          [materialJson](const fs::path& file) { return writeJson(file, materialJson); });
}

// Claims one texture for each distinct skin texture name, then the index that lists them.
// bundleNames_ serves both as that list and as the record of names already taken.
void ContentGenerator::planBundle()
{
    // The skins without a 3D view are named in any letter case.
    std::set<std::string> excluded;
    for (const auto& name : description_.at("noTextureNames"))
        excluded.insert(ResourceNames::lowerCase(name.get<std::string>()));
    const int textureSize = size("skinTexture", 0);
    for (const auto& weapon : weapons_) {
        const std::string name = ResourceNames::skinTextureName(weapon.gunKey, weapon.skinName);
        // Exclusion ignores letter case, but the check for repeats compares names exactly. Without
        // the latter a name shared by two weapons would stand twice in the index.
        if (excluded.contains(ResourceNames::lowerCase(name)) || std::find(bundleNames_.begin(), bundleNames_.end(), name) != bundleNames_.end())
            continue;
        bundleNames_.push_back(name);
        const std::string label = weapon.gunKey + " / " + weapon.skinName;
        const auto& large = description_.at("largeSkinTextures");
        // A weapon listed in "largeSkinTextures" brings its own side length; the others share the
        // common one.
        const int side = large.contains(weapon.gunKey) ? large.at(weapon.gunKey).get<int>() : textureSize;
        claim(std::string(bundleFolder) + "/" + name + ".png", [this, side, label](const fs::path& file) {
            return painter_.skinTexture(side, label).savePng(file);
        });
    }
    // The job keeps a copy of the list, so the index must be built after the loop has added the
    // last name.
    const nlohmann::json index = {{"bundle", "textures_bundle"}, {"sprites", bundleNames_}};
    claim(std::string(bundleFolder) + "/bundle.json", [index](const fs::path& file) { return writeJson(file, index); });
}

// Empties the output folder, or creates it, and leaves the marker there. Returns false without
// deleting anything when the folder has content but no marker.
bool ContentGenerator::prepareOutput()
{
    const fs::path& out = options_.outputDir;
    std::error_code error;
    if (fs::exists(out)) {
        // This test stands between a mistyped output path and the loss of a whole folder, as
        // everything below it is removed next. An empty folder needs no marker.
        if (!fs::is_empty(out) && !fs::exists(out / markerFile)) {
            std::cerr << "contentgen: " << out << " holds files this generator did not make; not replacing it\n";
            return false;
        }
        fs::remove_all(out, error);
        if (error) {
            std::cerr << "contentgen: cannot clear " << out << ": " << error.message() << "\n";
            return false;
        }
    }
    fs::create_directories(out, error);
    // The marker is written before any job, so the next run may replace a folder whose run broke
    // off. If the folder could not be created, this write fails too and the result is false.
    std::ofstream marker(out / markerFile);
    marker << "Made by contentgen; the whole folder is replaced on every run.\n";
    return static_cast<bool>(marker.flush());
}

// Plans everything first and touches the disk after that, so a mistake in the description that
// throws while planning leaves the previous output in place. Returns true when every file and the
// stamp were written.
bool ContentGenerator::run()
{
    // Clearing the three lists lets run() be called again; otherwise old claims would win over new
    // ones.
    jobs_.clear();
    weapons_.clear();
    bundleNames_.clear();
    // The order decides who wins a shared path: fixed pictures, then catalog rows, then the extra
    // items. The sheets and the bundle follow because they read the finished weapons_.
    planFixed();
    for (const auto& row : rows_)
        planRow(row);
    // The extra items are grouped by rarity code, each a pair of weapon key and skin name. A pair
    // the catalog already has keeps the catalog's rarity.
    for (const auto& [rarity, pairs] : description_.at("extraItems").items())
        for (const auto& pair : pairs)
            planRow({pair.at(0), pair.at(1), "", rarity});
    planSheets();
    planSounds();
    planModels();
    planBundle();

    if (!prepareOutput())
        return false;
    // The workers get pointers to the entries of jobs_, so nothing may be claimed or cleared until
    // all threads are joined.
    std::vector<const std::pair<const std::string, Job>*> work;
    std::set<fs::path> folders;
    for (const auto& entry : jobs_) {
        work.push_back(&entry);
        folders.insert((options_.outputDir / entry.first).parent_path());
    }
    // All folders are made here by one thread, so the jobs can open their files without creating
    // folders themselves.
    for (const auto& folder : folders)
        fs::create_directories(folder);

    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    std::mutex errorLock;
    // The workers share description_ and painter_ without a lock. A job must therefore not change
    // the description, and the painter's methods must bear being called from several threads at
    // once.
    const auto worker = [&] {
        // next++ is atomic, so each index goes to exactly one thread. A thread stops at its first
        // index past the end: with 3 jobs and 2 threads, `next` finishes at 5.
        for (std::size_t i = next++; i < work.size(); i = next++) {
            const auto& [relative, job] = *work[i];
            bool written = false;
            std::string reason = "cannot write the file";
            // An exception leaving a thread's function would end the whole program, so it is
            // turned into the reason for this file's failure.
            try {
                written = job(options_.outputDir / relative);
            } catch (const std::exception& e) {
                reason = e.what();
            }
            if (!written) {
                // The loop goes on after a failure, so one run reports all the files that could
                // not be written.
                ok = false;
                std::lock_guard lock(errorLock);
                std::cerr << "contentgen: " << relative << ": " << reason << "\n";
            }
        }
    };
    std::vector<std::thread> threads;
    // A thread count of 0 or less still starts one worker; without it nothing would be written and
    // yet `ok` would stay true.
    for (int i = 0; i < std::max(options_.threads, 1); ++i)
        threads.emplace_back(worker);
    for (auto& thread : threads)
        thread.join();

    if (!ok)
        return false;
    std::ofstream stamp(options_.outputDir / stampFile);
    stamp << work.size() << " files from " << rows_.size() << " catalog rows\n";
    return static_cast<bool>(stamp.flush());
}

// The paths come from the claims of the last run(), relative to the output folder. The marker and
// the stamp are not claims and so are not listed; before the first run the result is empty.
std::vector<std::string> ContentGenerator::writtenFiles() const
{
    std::vector<std::string> files;
    for (const auto& [relative, job] : jobs_)
        files.push_back(relative);
    return files;
}

// Lays samples out in a grid to be judged at a glance. The weapon cards need weapons_, so call it
// after run(); before that the second row shows bare card bottoms.
bool ContentGenerator::writeContactSheet(const fs::path& file)
{
    const int bottomWidth = size("cardBottom", 0), bottomHeight = size("cardBottom", 1);
    const int cardWidth = size("weapon", 0), cardHeight = size("weapon", 1);
    const int columns = 6, gap = 8;
    // Six columns and four rows with a gap around each cell: a cell width of 100 gives 6 * 108 + 8
    // = 656 pixels. Whatever falls outside, such as a seventh rarity, is cut off by the canvas.
    Canvas sheet(columns * (bottomWidth + gap) + gap, 4 * (bottomHeight + gap) + gap, {40, 40, 46, 255});
    int column = 0;
    for (const auto& rarity : description_.at("rarities")) {
        const auto colour = cardColour(rarity);
        const int x = gap + column * (bottomWidth + gap);
        sheet.draw(painter_.cardBottom(bottomWidth, bottomHeight, colour), x, gap);
        // The second row: a card of each rarity, picture over its bottom.
        const WeaponPicture* sample = nullptr;
        // The first weapon with this rarity serves as the example; a rarity without weapons shows
        // its card bottom alone.
        for (const auto& weapon : weapons_)
            if (weapon.rarity == rarity.at("code")) {
                sample = &weapon;
                break;
            }
        const int y = 2 * gap + bottomHeight;
        sheet.draw(painter_.cardBottom(bottomWidth, bottomHeight, colour), x, y);
        if (sample)
            sheet.draw(painter_.weapon(cardWidth, cardHeight, sample->gunKey, sample->skinName, colour,
                                       weaponKind(sample->gunKey)),
                       x, y + (bottomHeight - cardHeight) / 2);
        ++column;
    }
    const int y = 3 * gap + 2 * bottomHeight;
    const int stickerWidth = size("sticker", 0), stickerHeight = size("sticker", 1);
    // The bottom has to be drawn before the container, which is blended over it at the same place.
    sheet.draw(painter_.cardBottom(bottomWidth, bottomHeight, parseColour(description_.at("caseBottomColour"))), gap, y);
    sheet.draw(painter_.container(bottomWidth, bottomHeight, "origin", "case", PlaceholderPainter::colourOf("origincase")),
               gap, y);
    sheet.draw(painter_.container(bottomWidth, bottomHeight, "epic", "fragment", rarityColour("e")),
               2 * gap + bottomWidth, y);
    Canvas sticker = painter_.sticker(stickerWidth, stickerHeight, "9livesswap");
    sheet.draw(sticker, 3 * gap + 2 * bottomWidth, y);
    sheet.drawScaled(painter_.skinTexture(512, "akr / Worm"), 4 * gap + 3 * bottomWidth, y, bottomWidth, bottomHeight);
    // The mask and the pattern share the fifth column at half size, the mask at the upper left and
    // the pattern at the lower right.
    sheet.drawScaled(painter_.patternMask(size("mask", 0)), 5 * gap + 4 * bottomWidth, y, bottomWidth / 2, bottomHeight / 2);
    sheet.drawScaled(painter_.patternTexture(size("pattern", 0), "genesis"), 5 * gap + 4 * bottomWidth + bottomWidth / 2,
                     y + bottomHeight / 2, bottomWidth / 2, bottomHeight / 2);
    // The last row: the silhouette of every weapon kind.
    const int kinds = static_cast<int>(std::size(PlaceholderPainter::kWeaponKinds));
    // Taking off the left gap first leaves an equal share for each kind with its own gap: a 656
    // pixel sheet with 8 kinds would give 648 / 8 - 8 = 73.
    const int kindWidth = (sheet.width() - gap) / kinds - gap;
    // Keeps the proportions of a weapon picture at the reduced width.
    const int kindHeight = kindWidth * cardHeight / cardWidth;
    for (int i = 0; i < kinds; ++i) {
        const std::string kind(PlaceholderPainter::kWeaponKinds[i]);
        sheet.drawScaled(painter_.weapon(cardWidth, cardHeight, kind, "sample", rarityColour("r"), kind),
                         gap + i * (kindWidth + gap), 4 * gap + 3 * bottomHeight, kindWidth, kindHeight);
    }
    return sheet.savePng(file);
}
