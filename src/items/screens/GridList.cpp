/*
 * Turns the container named by the hand-over statics into a scrollable grid of cards. On start,
 * initFilling collects catalog rows into items, and AddItems makes a cell of each through fillCell
 * before sizing the grid. A tap on a card goes to clicker, which either leaves for the inspection
 * scene or opens the small panel through showSmallReview. Button listeners hold handles and check
 * them when they run, so a click that outlives the screen does nothing. While
 * CloneAndArrange::rolling is set, card taps and closing the preview are ignored.
 */
#include "items/screens/GridList.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Colors.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "handover/Review.h"
#include "items/InventoryItemsController.h"
#include "items/PatternController.h"
#include "items/Rarity.h"
#include "items/SmallSkinsController.h"
#include "items/screens/CloneAndArrange.h"
#include "items/ui/CardSprite.h"
#include "items/ui/GlobalAssetDeliveryManager.h"
#include "items/ui/StringExtensions.h"
#include "items/ui/SystemSounds.h"

#include <algorithm>
#include <map>

bool GridList::smallbox = false;

namespace {
using List = std::vector<std::pair<const char*, const char*>>;

// Each pair is a weapon key and a skin name, in the order getInventoryItemByKeys takes them. The
// map is keyed by the word that arrives in fragmentRarity, plus "gift", the one list that holds
// "case" and "box" entries.
const std::map<std::string, List, std::less<>>& fixedLists()
{
    // Built on the first call and never changed afterwards, so the references that fixedList hands
    // out stay valid.
    static const std::map<std::string, List, std::less<>> lists{
        {"uncommon",
         {{"usp", "Fiend"}, {"tec-9", "Aurora"}, {"ump45", "Pixel V2"}, {"akr", "Worm"}, {"mp5", "vector"},
          {"spas", "vesper haze"}, {"p350", "rhino"}, {"m4", "powergame"}, {"ump45", "VHS"}, {"p90", "Cold Lead"},
          {"mp5", "Silver Plated"}, {"fs", "Corrosion"}, {"fabm", "mayhem"}, {"tec9", "ultimatum"},
          {"berettas", "verdict"}, {"m60", "Copper"}}},
        {"rare",
         {{"g22", "Starfall"}, {"desert eagle", "ace"}, {"fs", "tactical"}, {"m110", "cyber"}, {"mac10", "noxious"},
          {"usp", "ignite"}, {"akr", "evolution"}, {"berettas", "soul"}, {"desert eagle", "Violet Flame"},
          {"m4a1", "Stainless"}, {"val", "Joker"}, {"g22", "Flock"}, {"m16", "mayhem"}, {"akimbo uzi", "skull"},
          {"fn fal", "pro"}, {"sm1014", "wasp"}}},
        {"epic",
         {{"usp", "pisces"}, {"ump45", "cerberus"}, {"fn fal", "tactical"}, {"awm", "kings"}, {"tec-9", "tie dye"},
          {"p90", "clash"}, {"m4", "Flock"}, {"usp", "Ghosts"}, {"m40", "Disguise"}, {"awm", "sylvan"},
          {"p350", "ooze"}, {"g22", "Briar"}}},
        {"legendary",
         {{"tec-9", "Fable"}, {"mp7", "lich"}, {"m4", "lizard"}, {"mac10", "shogun"}, {"berettas", "damascus"},
          {"spas", "taint"}, {"tec-9", "Disguise"}, {"mp7", "Fright"}, {"akr12", "Mimicry"}, {"m4a1", "overdrive"},
          {"desert eagle", "eclipse"}, {"p90", "noir"}}},
        {"arcane",
         {{"fs", "venom"}, {"m4", "samurai"}, {"m16", "shogun stripes"}, {"desert eagle", "venator"},
          {"val", "Gilden Gale"}, {"awm", "Hohei Taisho"}, {"akimbo uzi", "overdrive red"}, {"akr", "genesis"}}},
        {"nameless",
         {{"sting", "Mimicry"}, {"desert eagle", "Aureate"}, {"dual daggers", "Harmony"}, {"awm", "Treasure Hunter"},
          {"g22", "Relic"}, {"fn fal", "Leather"}, {"usp", "Genesis"}, {"awm", "Sport V2"}, {"karambit", "Gold"},
          {"mac10", "Ruby Shadow"}, {"flash", "Solar"}}},
        {"gift",
         {{"box", "origin"}, {"box", "furious"}, {"box", "rival"}, {"case", "origin"}, {"case", "furious"},
          {"case", "rival"}, {"awm", "Sport V2"}, {"karambit", "Gold"}}},
    };
    return lists;
}

// A missing image or a colour string that does not parse leaves the scene's colour as it is.
void tint(const engine::Handle<engine::Image>& image, std::string_view hex)
{
    if (engine::Image* target = image.get())
        if (auto colour = engine::Colors::parse(hex))
            target->color = *colour;
}

void setText(const engine::Handle<engine::Text>& label, const std::string& value)
{
    if (engine::Text* text = label.get())
        text->text = value;
}

engine::Image* imageAt(engine::GameObject& cell, std::string_view path)
{
    engine::GameObject* child = cell.find(path);
    return child ? child->getComponent<engine::Image>() : nullptr;
}

// A silent probe: unlike loadItem it logs nothing when the row is absent, so loadFixedItem can try
// one spelling before settling on another.
bool hasRow(const std::string& gunKey, const std::string& skinKey)
{
    const InventoryItemsController* catalog = InventoryItemsController::Instance();
    return catalog && catalog->getInventoryItemByKeys(gunKey, skinKey);
}

constexpr const char* kGrey = "#9D9D9D";
constexpr const char* kWhite = "#FFFFFF";
} // namespace

// Publishes the members under string names, which have to be kept in step by hand when a member is
// renamed. The rarity sprites are not among them because start loads them itself.
void GridList::describe(engine::ComponentType::Builder<GridList>& type)
{
    type.field("cellTemplate", &GridList::cellTemplate)
        .field("gridLayout", &GridList::gridLayout)
        .field("scrollRect", &GridList::scrollRect)
        .field("colLogo", &GridList::colLogo)
        .field("casename", &GridList::casename)
        .field("reviePanel", &GridList::reviePanel)
        .field("innerreviewPanel", &GridList::innerreviewPanel)
        .field("smallReviewST", &GridList::smallReviewST)
        .field("smallreviewItem", &GridList::smallreviewItem)
        .field("smallreviewRare", &GridList::smallreviewRare)
        .field("reviewname", &GridList::reviewname)
        .field("reviewcollection", &GridList::reviewcollection)
        .field("reviewrare", &GridList::reviewrare)
        .field("smallreviewsecondname", &GridList::smallreviewsecondname)
        .field("closereview", &GridList::closereview)
        .field("shine", &GridList::shine)
        .field("arrow", &GridList::arrow)
        .field("secondShine", &GridList::secondShine)
        .field("opener", &GridList::opener)
        .field("closeCaseReview", &GridList::closeCaseReview);
    type.method("initFilling", &GridList::initFilling);
    type.method("AddItems", &GridList::AddItems);
    type.method("closePreview", &GridList::closePreview);
}

const std::vector<std::pair<const char*, const char*>>& GridList::fixedList(const std::string& name)
{
    // Static because the function returns a reference; a local empty list would be gone by the
    // time the caller read it.
    static const List none;
    auto found = fixedLists().find(name);
    return found == fixedLists().end() ? none : found->second;
}

std::vector<std::string> GridList::fixedListNames()
{
    std::vector<std::string> names;
    // The map is ordered by key, which is what gives the names their alphabetical order without a
    // sort.
    for (const auto& [name, list] : fixedLists())
        names.push_back(name);
    return names;
}

// Later tests override earlier ones: a sticker pack replaces the box or case title, and a fragment
// of "brimhold 2" replaces both. So "origin" as a box gives "origin" Box with the quotes kept,
// "dynasty" as a box gives "dynasty" Crate, and "brimhold 2" with the rarity "rare" gives rare
// Fragment without quotes.
std::string GridList::titleOf(const std::string& collection, bool isBox, bool isStickerPack,
                              const std::string& fragmentRarity)
{
    const std::string quoted = "\"" + collection + "\"";
    std::string title = isBox ? quoted + (collection == "dynasty" ? " Crate" : " Box") : quoted + " Case";
    if (isStickerPack)
        title = quoted + " Stickerpack";
    if (!fragmentRarity.empty() && collection == "brimhold 2")
        title = fragmentRarity + " Fragment";
    return title;
}

void GridList::start()
{
    // Loaded before AddItems, because fillCell passes this sheet to every card sprite it applies.
    rarity = engine::SpriteLibrary::loadSheet("rarity");
    // The fixed-list branch of initFilling appends, so rows left in items would otherwise be shown
    // again beside the new ones.
    items.clear();
    initFilling();
    // Raised once items is filled, so code that reacts to the flag finds the rows of this
    // container and not an empty list.
    CloneAndArrange::canforninner = true;
    AddItems();

    if (engine::Image* logo = colLogo.get())
        logo->setSprite(engine::SpriteLibrary::loadSprite(collection + "_logo"));
    setText(casename, titleOf(collection, isitbox, isItStickerpack, fragmentRarity));
    if (isitbox) {
        tint(arrow, "#728FBB");
        tint(shine, "#728FBB");
        tint(secondShine, "#728FBB");
        if (engine::GameObject* button = opener.get())
            if (auto* image = button->getComponent<engine::Image>())
                image->setSprite(engine::SpriteLibrary::loadSprite("reviewButGraddient"));
    } else {
        tint(arrow, "#DA9931");
        tint(shine, "#F0A629");
        tint(secondShine, "#F0A629");
    }
    // Reset only after initFilling and titleOf have read it. Left set, it would turn the next
    // container into a sticker pack unless its opener wrote the flag again.
    isItStickerpack = false;
    CloneAndArrange::isitBox = isitbox;

    if (engine::Button* close = closeCaseReview.get()) {
        // The listener keeps a handle instead of this, so that a button that outlives the
        // component cannot call into a destroyed object.
        auto self = handleAs<GridList>();
        close->onClick.addListener([self] {
            if (GridList* list = self.get())
                list->closePreview();
        });
    }
}

void GridList::closePreview()
{
    // Returning before anything is cleared keeps case_key and fragmentRarity intact for the roll
    // in progress.
    if (CloneAndArrange::rolling)
        return;
    CloneAndArrange::case_key.clear();
    fragmentRarity.clear();
    // Opened from the shop, only "Roulete" is unloaded and the scene underneath stays; otherwise
    // "SampleScene" is loaded. The flag picks the way out, so it is reset after this choice and
    // not with the other statics above.
    if (isOpenedFromShop)
        engine::SceneManager::unloadSceneAsync("Roulete");
    else
        engine::SceneManager::loadScene("SampleScene");
    isOpenedFromShop = false;
}

// Returns a copy of the row, so the caller does not depend on how long the catalog keeps its own.
// A catalog that has not been started counts as a missing row and gives the same warning.
std::optional<InventoryItemSolid> GridList::loadItem(const std::string& gunKey, const std::string& skinKey)
{
    const InventoryItemsController* catalog = InventoryItemsController::Instance();
    const InventoryItemSolid* row = catalog ? catalog->getInventoryItemByKeys(gunKey, skinKey) : nullptr;
    if (!row) {
        engine::Log::warning("GridList: the catalog has no row " + gunKey + " / " + skinKey + "; it is left out");
        return std::nullopt;
    }
    return *row;
}

std::optional<InventoryItemSolid> GridList::loadFixedItem(const std::string& gunKey, const std::string& skinKey)
{
    // The uncommon list writes "tec9" where the catalog may hold "tec-9".
    if (gunKey == "tec9" && !hasRow(gunKey, skinKey))
        return loadItem("tec-9", skinKey);
    return loadItem(gunKey, skinKey);
}

void GridList::initFilling()
{
    smallbox = false;
    engine::Log::info("fragment rarity = " + fragmentRarity);
    // These two collections take their rows from the fixed lists: "gift" from the list of that
    // name, "brimhold 2" from the list of its fragment rarity. An unknown rarity gives an empty
    // list and so an empty grid. A pair without a catalog row is skipped and the rest still
    // appear.
    if (collection == "brimhold 2" || collection == "gift") {
        for (const auto& [gun, skin] : fixedList(collection == "gift" ? "gift" : fragmentRarity)) {
            if (std::optional<InventoryItemSolid> row = loadFixedItem(gun, skin))
                items.push_back(*row);
        }
        // Leaves before the filter at the end, which would strip the cases and boxes that belong
        // to the gift list.
        if (collection == "gift")
            return;
    } else {
        if (const InventoryItemsController* catalog = InventoryItemsController::Instance())
            items = catalog->getItemsOfCollection(collection, isItStickerpack, isitbox);
        else
            engine::Log::error("GridList: the item catalog has not been started");
    }
    // A container's preview lists what is inside it, so rows that are themselves a case or a box
    // are dropped here.
    std::erase_if(items, [](const InventoryItemSolid& row) { return row.Key == "case" || row.Key == "box"; });
}

// Adds to whatever the grid already holds: old cells are not removed, so a second call shows the
// items twice. The order of the cells is the order of items.
void GridList::AddItems()
{
    engine::GameObject* templateCell = cellTemplate.get();
    engine::GridLayoutGroup* grid = gridLayout.get();
    if (!templateCell || !grid) {
        engine::Log::warning("GridList: the cell template or the grid of " + gameObject().path() + " is missing");
        return;
    }
    for (const InventoryItemSolid& row : items)
        if (engine::GameObject* cell = engine::GameObject::instantiate(*templateCell, &grid->gameObject())) {
            // Switched on explicitly, so that the template itself may stay inactive in the scene.
            cell->setActive(true);
            fillCell(*cell, row);
        }
    // The height has to be settled before the layout is rebuilt and the scroll position set, since
    // a normalized position is relative to the size of the content.
    fitGridHeight(*grid);
    grid->rebuild();
    if (engine::ScrollRect* scroll = scrollRect.get())
        scroll->setNormalizedPosition({0.0f, 1.0f});
}

void GridList::fitGridHeight(engine::GridLayoutGroup& grid)
{
    engine::RectTransform& area = engine::RectTransform::of(grid.gameObject());
    int cells = 0;
    // Children that are inactive or already waiting for destruction take no place in the layout,
    // so counting them would leave empty rows at the bottom.
    for (engine::GameObject* child : grid.gameObject().children())
        if (child->activeSelf() && !child->pendingDestroy())
            ++cells;
    const float width = area.size().x - grid.paddingLeft - grid.paddingRight;
    const int columns = grid.columnCount(cells, width);
    // Division rounded up, which needs columnCount to return at least 1. With 5 columns, 17 cells
    // give (17 + 4) / 5 = 4 rows and 15 cells give 19 / 5 = 3.
    const int rows = (cells + columns - 1) / columns;
    // Spacing lies only between rows, hence one gap fewer than rows; the max keeps an empty grid
    // from counting a negative gap. Four rows of height 100 with spacing 10 need 430 plus the
    // padding.
    const float needed = grid.paddingTop + grid.paddingBottom + static_cast<float>(rows) * grid.cellSize.y +
                         static_cast<float>(std::max(rows - 1, 0)) * grid.spacing.y;
    if (needed > area.size().y)
        area.setSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, needed);
}

// Looks up the parts of the cell by path and skips those the template lacks, so a reduced template
// still works. The sprites are chosen first and applied afterwards, which lets the special cases
// override the defaults taken from rarity and skin.
void GridList::fillCell(engine::GameObject& cell, const InventoryItemSolid& row)
{
    engine::Image* bottom = imageAt(cell, "bottom");
    engine::Image* picture = imageAt(cell, "weaponImage");
    CardSprite bottomSprite = CardSprite::ofRarityCode(row.Rarity);
    CardSprite pictureSprite = CardSprite::resource(SmallSkinsController::getSkin(row.Key, row.SkinName));
    // Tested first, so a row of "nameless" gets the case background whatever its key and keeps its
    // skin picture. Cases and boxes replace both sprites: a box of "origin" takes its picture from
    // "inventaryCases/originbox".
    if (row.Collection == "nameless") {
        bottomSprite = CardSprite::resource("case_bottom");
    } else if (row.Key == "case") {
        bottomSprite = CardSprite::resource("case_bottom");
        pictureSprite = CardSprite::resource("inventaryCases/" + row.Collection + "case");
    } else if (row.Key == "box") {
        bottomSprite = CardSprite::sheet(0);
        pictureSprite = CardSprite::resource("inventaryCases/" + row.Collection + "box");
    }
    // A rarity code without a sprite leaves the template's own background in place.
    if (bottom && bottomSprite.kind != CardSprite::Kind::None)
        bottomSprite.apply(*bottom, rarity);
    if (picture)
        pictureSprite.apply(*picture, rarity);
    if (engine::GameObject* name = cell.find("bottom/gunName"))
        if (auto* text = name->getComponent<engine::Text>())
            text->text = SmallSkinsController::formateFullName(row);
    // Cases and boxes have no skin to inspect, so their cells get no click listener.
    if (row.Key != "case" && row.Key != "box")
        if (auto* button = cell.getComponent<engine::Button>()) {
            auto self = handleAs<GridList>();
            // The row is captured by value, so the listener stays valid when items is cleared or
            // refilled.
            button->onClick.addListener([self, row] {
                if (GridList* list = self.get())
                    list->clicker(row);
            });
        }
    if (engine::GameObject* mark = cell.find("pattern")) {
        PatternController* patterns = PatternController::Instance();
        // Without a PatternController the mark is hidden, the same as for a skin that has no
        // pattern.
        mark->setActive(patterns && patterns->isSkinPatterned(row.Key, row.SkinName));
    }
    if (engine::GameObject* black = cell.find("forBlackScreenshots"))
        black->setActive(false);
}

void GridList::clicker(const InventoryItemSolid& weaponItem)
{
    if (CloneAndArrange::rolling)
        return;
    SystemSounds::play("menuClick");
    if (GlobalAssetDeliveryManager::gunSpriteOrNull(weaponItem.Key, weaponItem.SkinName)) {
        // The statics must be written before loadScene, because they are how the tapped skin
        // reaches "Gunreview".
        handover::Review::weaponItem = WeaponItem(weaponItem.Key, weaponItem.SkinName, weaponItem.Rarity);
        handover::Review::openfromcase = true;
        // With the shop flag down, a later closePreview loads "SampleScene" instead of unloading
        // "Roulete", unless an opener sets the flag again.
        isOpenedFromShop = false;
        engine::SceneManager::loadScene("Gunreview");
        return;
    }
    showSmallReview(weaponItem);
}

void GridList::showSmallReview(const InventoryItemSolid& row)
{
    if (engine::GameObject* panel = reviePanel.get())
        panel->setActive(true);
    if (engine::GameObject* inner = innerreviewPanel.get())
        if (auto* animator = inner->getComponent<engine::Animator>())
            animator->Play("ShowAnimation");

    // The captions start out in English for language 0. In the branches below, commas join three
    // assignments into one statement, so each branch needs no braces.
    std::string name = "name:", collectionLabel = "collection:", rarityLabel = "rarity:";
    int language = engine::Preferences::instance().getInt("language", 0);
    if (language == 1)
        name = "Название:", collectionLabel = "Коллекция:", rarityLabel = "Редкость:";
    else if (language == 2)
        name = "Назва:", collectionLabel = "Колекція:", rarityLabel = "Рідкість:";
    // Another language keeps the scene's texts of the three lines.
    const bool known = language >= 0 && language <= 2;
    auto labelled = [](const engine::Handle<engine::Text>& label, const std::string& caption, const std::string& value) {
        setText(label, StringExtensions::AddColorHex(caption, kGrey) + StringExtensions::AddColorHex(value, kWhite));
    };

    if (engine::Image* picture = smallreviewItem.get())
        picture->setSprite(engine::SpriteLibrary::loadSprite(SmallSkinsController::getSkin(row.Key, row.SkinName)));
    const std::string skinName = row.Key + " \"" + row.SkinName + "\"";
    if (known) {
        labelled(reviewname, name, " " + skinName);
        // The collection shown is that of the opened container, taken from the hand-over and not
        // from the row.
        labelled(reviewcollection, collectionLabel, " " + collection);
    }
    // A rarity code that is unknown or has no label leaves both the rarity picture and its text
    // untouched.
    if (const Rarity::Info* info = Rarity::byCode(row.Rarity); info && !info->label.empty()) {
        if (engine::Image* rare = smallreviewRare.get())
            CardSprite::ofRarityCode(row.Rarity).apply(*rare, rarity);
        if (known)
            setText(reviewrare, StringExtensions::AddColorHex(rarityLabel, kGrey) +
                                    StringExtensions::AddColorHex(std::string(info->label), info->colour));
    }
    setText(smallreviewsecondname, skinName);

    // Both the close button and the panel's own button dismiss the panel. They are bound on every
    // opening because bindClose makes a button drop its listeners once pressed.
    bindClose(closereview.get());
    if (engine::GameObject* panel = reviePanel.get())
        bindClose(panel->getComponent<engine::Button>());
}

void GridList::bindClose(engine::Button* button)
{
    if (!button)
        return;
    auto self = handleAs<GridList>();
    engine::Handle<engine::Button> own(button);
    // Replacing instead of adding keeps repeated openings from stacking listeners, which would
    // play the sound several times for one press.
    button->onClick.replaceListener([self, own] {
        GridList* list = self.get();
        if (!list)
            return;
        if (engine::GameObject* panel = list->reviePanel.get())
            panel->setActive(false);
        SystemSounds::play("menuClick");
        // Kept as the last step: it removes the listener that is running, so nothing captured
        // should be used after it. Only the pressed button is cleared; the other one is rebound at
        // the next opening.
        if (engine::Button* pressed = own.get())
            pressed->onClick.removeAllListeners();
    });
}
