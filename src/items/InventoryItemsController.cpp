/*
 * Holds the catalog rows in one vector and answers lookups and random picks through indexes that
 * store positions in that vector instead of copies. Control runs from startUp() through
 * LoadInventory() and loadFromText() to index(), which derives the indexes from the rows in one
 * pass. A position means something only for the rows it was taken from, so each replacement of
 * rows_ is followed by index(). The random picks share drawIndex(), and an empty candidate set
 * ends as nullptr.
 */
#include "items/InventoryItemsController.h"

#include "engine/services/Log.h"
#include "engine/services/RandomSource.h"
#include "engine/services/Resources.h"
#include "items/CatalogTextReader.h"
#include "items/SpriteResource.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The function-local static is built on first use, so it is ready even for a caller that runs
// during static initialisation of another source.
std::unique_ptr<InventoryItemsController>& processCatalog()
{
    static std::unique_ptr<InventoryItemsController> catalog;
    return catalog;
}

bool isNonWeaponKey(std::string_view key)
{
    return key == "sticker" || key == "fragment" || key == "case" || key == "box";
}

// A fixed ASCII set, unlike std::isspace, depends on no locale and takes negative char values such
// as UTF-8 bytes.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// An index drawn uniformly from [0, count); none when count is 0 (or a
// scripted draw falls outside).
std::optional<size_t> drawIndex(size_t count)
{
    if (count == 0)
        return std::nullopt;
    // The generator is asked for an int, so its answer is checked before the cast back: a negative
    // one would otherwise become a huge size_t and index past the end.
    int index = engine::RandomSource::system().range(0, static_cast<int>(count));
    if (index < 0 || static_cast<size_t>(index) >= count)
        return std::nullopt;
    return static_cast<size_t>(index);
}

// The power of ten of the leading digit of a well-formed decimal number
// ("123" 2, "0.05" -2, "1e-50" -50); the exponent saturates far beyond
// any float. Only asked of numbers that are not zero.
long long decimalOrder(std::string_view number)
{
    size_t at = number.find_first_of("eE");
    std::string_view mantissa = number.substr(0, at);
    long long exponent = 0;
    if (at != std::string_view::npos) {
        std::string_view digits = number.substr(at + 1);
        bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
            digits.remove_prefix(1);
        // Capping at every digit keeps the next step within long long: at most 10,000,000,000 + 9.
        for (char c : digits)
            exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
        if (negative)
            exponent = -exponent;
    }
    if (!mantissa.empty() && mantissa.front() == '-')
        mantissa.remove_prefix(1);
    size_t point = mantissa.find('.');
    size_t integerDigits = point == std::string_view::npos ? mantissa.size() : point;
    // The first nonzero digit sets the order. In "123" it is at 0 with 3 integer digits, so 3 - 0
    // - 1 = 2; in "0.05" it is at 3 with 1 integer digit, so -(3 - 1) = -2.
    size_t first = mantissa.find_first_not_of("0.");
    if (first == std::string_view::npos)
        return 0;
    long long order = first < integerDigits ? static_cast<long long>(integerDigits - first) - 1
                                            : -static_cast<long long>(first - integerDigits);
    return order + exponent;
}

} // namespace

InventoryItemsController* InventoryItemsController::Instance() { return processCatalog().get(); }

// Loading happens only on creation, so a catalog left empty by a missing text is not retried by
// later calls. The instance is stored before LoadInventory() runs, so Instance() already returns
// it while loading.
InventoryItemsController& InventoryItemsController::startUp()
{
    std::unique_ptr<InventoryItemsController>& catalog = processCatalog();
    if (!catalog) {
        catalog = std::make_unique<InventoryItemsController>();
        catalog->LoadInventory();
    }
    return *catalog;
}

// Destroys the rows too, so pointers obtained from lookups must not be used afterwards.
void InventoryItemsController::resetForTests() { processCatalog().reset(); }

void InventoryItemsController::LoadInventory()
{
    std::optional<std::string> text = engine::Resources::loadText(JSON_FILE_NAME);
    if (!text) {
        engine::Log::warning("The catalog text \"" + std::string(JSON_FILE_NAME) + "\" was not found; the catalog is empty.");
        // The indexes are rebuilt even for no rows; old positions would otherwise point past the
        // end of the cleared vector.
        rows_.clear();
        index();
        return;
    }
    loadFromText(*text, JSON_FILE_NAME);
}

// Replaces the rows as a whole and does not merge, so row pointers handed out before the call
// become invalid.
void InventoryItemsController::loadFromText(std::string_view text, std::string_view source)
{
    std::optional<CatalogTextReader::Result> read = CatalogTextReader::read(text);
    if (!read) {
        rows_.clear();
        index();
        engine::Log::error("The catalog text \"" + std::string(source) + "\" is not a JSON array of rows; the catalog is empty.");
        return;
    }
    for (const std::string& skipped : read->skipped)
        engine::Log::warning("Catalog \"" + std::string(source) + "\": skipped " + skipped);
    rows_ = std::move(read->rows);
    // Must come after the move, since index() reads rows_.
    index();
    engine::Log::info("Завантажено " + std::to_string(rows_.size()) + " предметів.");
}

// Rebuilds everything from empty, walking the rows in catalog order so that each position list
// comes out ascending.
void InventoryItemsController::index()
{
    byKeys_.clear();
    collections_.clear();
    byCollection_.clear();
    stickers_.clear();
    weaponsByPrice_.clear();
    for (size_t i = 0; i < rows_.size(); ++i) {
        const InventoryItemSolid& row = rows_[i];
        byKeys_.add(row.Key, row.SkinName, i);
        std::optional<size_t> slot = collections_.find(row.Collection);
        if (!slot) {
            // The slot is the size before the new list is appended, hence that list's own index.
            // Rows of collections A, B, A give A slot 0 with positions {0, 2} and B slot 1 with
            // {1}.
            slot = byCollection_.size();
            collections_.add(row.Collection, *slot);
            byCollection_.emplace_back();
        }
        byCollection_[*slot].push_back(i);
        if (row.Key == "sticker")
            stickers_.push_back(i);
        if (!isNonWeaponKey(row.Key))
            weaponsByPrice_.emplace_back(row.Price, i);
    }
    // getRandomInventoryItemTillSomePrice() does binary searches on this list, so it must stay
    // sorted by price.
    std::stable_sort(weaponsByPrice_.begin(), weaponsByPrice_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

const InventoryItemSolid* InventoryItemsController::getInventoryItemByKeys(std::string_view gunKey,
                                                                           std::string_view skinKey) const
{
    std::optional<size_t> position = byKeys_.find(gunKey, skinKey);
    return position ? &rows_[*position] : nullptr;
}

std::string InventoryItemsController::getItemCollection(std::string_view gunKey, std::string_view skinKey) const
{
    const InventoryItemSolid* row = getInventoryItemByKeys(gunKey, skinKey);
    return row ? row->Collection : std::string();
}

std::vector<InventoryItemSolid> InventoryItemsController::getItemsOfCollection(const std::string& collection,
                                                                               bool isItStickerPack,
                                                                               bool isItBox) const
{
    engine::Log::info("Collection = " + collection);
    std::vector<InventoryItemSolid> selection;
    // An unknown collection leaves the selection empty, and the check below returns it as it is.
    if (std::optional<size_t> slot = collections_.find(collection))
        for (size_t position : byCollection_[*slot]) {
            const InventoryItemSolid& row = rows_[position];
            // Comparing the two flags keeps stickers for a sticker pack and everything else for
            // other containers.
            if ((row.Key == "sticker") == isItStickerPack)
                selection.push_back(row);
        }
    // Without a box picture the collection is not shared between two containers, so the whole
    // selection is returned.
    if (collection == "brimhold 2" || selection.empty() ||
        !SpriteResource::exists("inventaryCases/" + collection + "box"))
        return selection;
    if (isItBox) {
        // Of 12 rows a box keeps the first 8 and a case the last 4. The size test stops the
        // unsigned subtraction from wrapping: with 4 rows or fewer a box gets an empty list.
        selection.resize(selection.size() > 4 ? selection.size() - 4 : 0);
        return selection;
    }
    // The min keeps the erase within the vector; a case with 8 rows or fewer ends up empty.
    selection.erase(selection.begin(), selection.begin() + std::min<size_t>(8, selection.size()));
    return selection;
}

std::vector<InventoryItemSolid> InventoryItemsController::getAllStickers() const
{
    std::vector<InventoryItemSolid> stickers;
    stickers.reserve(stickers_.size());
    for (size_t position : stickers_)
        stickers.push_back(rows_[position]);
    return stickers;
}

// Draws an index into `positions`, not into the rows, so every listed position is equally likely
// however far apart the rows lie.
const InventoryItemSolid* InventoryItemsController::pick(const std::vector<size_t>& positions) const
{
    std::optional<size_t> index = drawIndex(positions.size());
    return index ? &rows_[positions[*index]] : nullptr;
}

const InventoryItemSolid* InventoryItemsController::getRandomSticker() const { return pick(stickers_); }

const InventoryItemSolid* InventoryItemsController::getRandomInventoryItemTillSomePrice(float minPrice,
                                                                                       float maxPrice) const
{
    // Both ends are inclusive: lower_bound stops at the first price not below minPrice,
    // upper_bound just past the last one equal to maxPrice. Prices 1, 2, 2, 5 with the range [2,
    // 5] give three candidates. Searching from `first` makes the range empty when maxPrice is
    // below minPrice.
    auto first = std::lower_bound(weaponsByPrice_.begin(), weaponsByPrice_.end(), minPrice,
                                  [](const auto& entry, float price) { return entry.first < price; });
    auto last = std::upper_bound(first, weaponsByPrice_.end(), maxPrice,
                                 [](float price, const auto& entry) { return price < entry.first; });
    std::vector<size_t> positions;
    for (auto it = first; it < last; ++it)
        positions.push_back(it->second);
    // Puts the candidates back in catalog order, so a given draw n means the n-th qualifying row
    // of the catalog and not the n-th cheapest.
    std::sort(positions.begin(), positions.end());
    return pick(positions);
}

// Draws over all rows, so containers, stickers and fragments can come up as well as weapons.
const InventoryItemSolid* InventoryItemsController::getRandomInventoryItem() const
{
    std::optional<size_t> index = drawIndex(rows_.size());
    return index ? &rows_[*index] : nullptr;
}

std::optional<float> InventoryItemsController::parsePrice(std::string_view text)
{
    std::string number;
    number.reserve(text.size());
    // The letter goes wherever it stands: "12.5f" becomes "12.5" and "1f2" becomes "12". A capital
    // "F" stays and is refused by the character check below.
    for (char c : text)
        if (c != 'f')
            number += c;
    size_t begin = 0;
    size_t end = number.size();
    while (begin < end && isSpace(number[begin]))
        ++begin;
    while (end > begin && isSpace(number[end - 1]))
        --end;
    // std::from_chars accepts no leading plus, so it is taken off here. "+-5" has to be refused
    // explicitly, because the remaining "-5" would parse.
    bool plus = begin < end && number[begin] == '+';
    if (plus)
        ++begin;
    std::string_view body(number.data() + begin, end - begin);
    if (body.empty() || (plus && body.front() == '-'))
        return std::nullopt;
    // Only digits, one sign, a point and an exponent: no "nan", "inf" or hex.
    for (char c : body)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
            return std::nullopt;
    float value = 0.0f;
    auto [stop, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    // The character check lets through texts such as "1.2.3" or "1-2"; they fail here because
    // parsing stops before their end. This comes before the range test so that decimalOrder() sees
    // a well-formed number.
    if (stop != body.data() + body.size())
        return std::nullopt;
    // A number too small for a float is a price of 0; one too large is no price.
    if (ec == std::errc::result_out_of_range && decimalOrder(body) < 0)
        return 0.0f;
    if (ec != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}
