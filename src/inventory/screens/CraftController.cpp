/*
 * Runs one item picker in four modes: crafting, promocode creation and the two sticker searches.
 * init reads the store into allitems, keeping and sorting the mode's candidates, and the scroller
 * then asks for rows that show slices of that list. The picks sit in selectedItems with their
 * number beside it; update follows the number each frame, and craft sends the picks down the
 * mode's own path. typeOfAction and selecteItem steer nearly everything, so they have to be set
 * before the panel is enabled. Results leave through static hand-over fields.
 */
#include "inventory/screens/CraftController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Application.h"
#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/Text.h"
#include "handover/ErrorCheck.h"
#include "handover/MainMenuButtonsController.h"
#include "handover/MainMenuController.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "handover/PromocodeCreationController.h"
#include "handover/Review.h"
#include "handover/ReviewPanelController.h"
#include "inventory/Crafting.h"
#include "inventory/screens/CraftCellView.h"
#include "inventory/screens/InventoryItemComparer.h"
#include "inventory/screens/MainMenuController.h"
#include "inventory/screens/StickersPanelController.h"
#include "items/ServerItem.h"
#include "items/ui/GlobalAssetDeliveryManager.h"
#include "items/ui/SystemSounds.h"
#include "items/ui/TargetFrameRate.h"
#include "store/SaveFile.h"

#include <algorithm>
#include <exception>

namespace {

void setActive(const engine::ObjectHandle& object, bool active)
{
    if (engine::GameObject* target = object.get())
        target->setActive(active);
}

// Decides how a skin can be shown: with a sprite the callers go to the "Gunreview" scene, without
// one they fall back to a panel.
bool hasTexture(const std::string& gun, const std::string& skin)
{
    return GlobalAssetDeliveryManager::gunSpriteOrNull(gun, skin) != nullptr;
}

bool hasTexture(const InventoryItem& item)
{
    return hasTexture(InventoryItem::text(item.gun_name), InventoryItem::text(item.skin_name));
}

void localizeWith(const engine::ObjectHandle& object, const char* key)
{
    engine::GameObject* target = object.get();
    auto* text = target ? target->getComponent<engine::LocalizedText>() : nullptr;
    if (!text)
        return;
    // A null key keeps the key the text already has and only translates it again.
    if (key)
        text->setKey(key);
    else
        text->localize();
}

ServerItem serverItemOf(const InventoryItem& item)
{
    ServerItem entry;
    entry.collection = item.collection;
    entry.gun_name = item.gun_name;
    entry.isitbox = item.isitbox;
    entry.isitcase = item.isitcase;
    entry.isitgun = item.isitgun;
    entry.isitStickerPack = item.isitsitckerpack;
    entry.skinrarity = item.skinrarity;
    entry.skin_index = item.skin_index;
    entry.skin_name = item.skin_name;
    entry.st = item.st;
    entry.sticker1 = item.sticker1;
    entry.sticker2 = item.sticker2;
    entry.sticker3 = item.sticker3;
    entry.sticker4 = item.sticker4;
    // Neither figure is taken from the picked item; both start at zero in the new entry.
    entry.price = 0.0;
    entry.count = 0;
    return entry;
}

} // namespace

void CraftController::describe(engine::ComponentType::Builder<CraftController>& type)
{
    type.field("promocodeCreationPanel", &CraftController::promocodeCreationPanel)
        .field("scroller", &CraftController::scroller)
        .field("cellViewPrefab", &CraftController::cellViewPrefab)
        .field("numberOfCellsPerRow", &CraftController::numberOfCellsPerRow)
        .field("closePanel", &CraftController::closePanel)
        .field("craftButton", &CraftController::craftButton)
        .field("craftButtonBlacker", &CraftController::craftButtonBlacker)
        .field("craftPanel", &CraftController::craftPanel)
        .field("inventoryPanel", &CraftController::inventoryPanel)
        .field("reviewPanel", &CraftController::reviewPanel)
        .field("selectedCountTEXT", &CraftController::selectedCountTEXT)
        .field("stickerApplyPanel", &CraftController::stickerApplyPanel)
        .field("title", &CraftController::title)
        .field("titleDesc", &CraftController::titleDesc);
    type.method("craft", &CraftController::craft);
    type.method("init", &CraftController::init);
}

// Returns true only when this call sets the gift flag. A closed store or a failed commit leaves
// the flag at 0, so a later start tries again.
bool CraftController::grantGiftBox(Orlindel::Tallybook::SaveFile& database)
{
    auto& preferences = engine::Preferences::instance();
    if (preferences.getInt(MainMenuController::kGiftFlag, 0) != 0)
        return false;
    if (!database.IsOpen()) {
        engine::Log::warning("CraftController: the store is closed; the gift box waits for the next start");
        return false;
    }
    // The box is stored before the flag is set. If an earlier run ended between the two steps, the
    // key is already there, and this call only sets the flag instead of storing a second box.
    if (!database.HasKey(kGiftBoxKey)) {
        Orlindel::Tallybook::SaveBatch batch;
        batch.Set(kGiftBoxKey, InventoryItem(false, false, true, std::string("gift"), 0, std::string(), std::string(),
                                             std::string(), 1, engine::Clock::newTruetime()));
        if (!database.Commit(batch)) {
            engine::Log::warning("CraftController: the gift box was not stored; it waits for the next start");
            return false;
        }
    }
    preferences.setInt(MainMenuController::kGiftFlag, 1);
    return true;
}

// The number and the list are separate fields and must be cleared together. saveSelectedCount is
// left alone on purpose of comparison: after 3 picks it still holds 3, so the next
// checkSelectedCount sees 0 and rewrites the counter.
void CraftController::resetSelection()
{
    selectedItemsCount = 0;
    selectedItems.clear();
}

void CraftController::start()
{
    resetSelection();
    engine::Application::setTargetFrameRate(TargetFrameRate::frameRateFor(engine::Application::refreshRate(), 1));
    if (engine::RecyclingScroller* list = scroller.get())
        list->setDataSource(this);
    // Granted before init, so that the pass over the stored keys already meets the new box.
    grantGiftBox(handover::MainMenuRecyclerGrid::getDatabase());
    init();
    if (engine::RecyclingScroller* list = scroller.get())
        list->ReloadData(0.0f);
    // The button listeners capture a handle, so a click that arrives after the controller is gone
    // finds no owner and does nothing.
    auto self = handleAs<CraftController>();
    if (engine::Button* closer = closePanel.get())
        closer->onClick.addListener([self] {
            if (CraftController* owner = self.get()) {
                owner->showInventory();
                SystemSounds::play("menuClick");
            }
        });
    if (engine::Button* confirm = craftButton.get())
        confirm->onClick.addListener([self] {
            if (CraftController* owner = self.get())
                owner->craft();
        });
}

void CraftController::onEnable()
{
    resetSelection();
    checkTitleConditions();
    startInitOfCount();
}

void CraftController::onDisable()
{
    // Marks the list as out of date; the first update after reopening rebuilds it from the store,
    // for whatever mode is set by then.
    shouldUpdate = true;
}

void CraftController::update()
{
    // init also drops the picks, so raising this flag at any time costs the player the current
    // selection.
    if (shouldUpdate) {
        init();
        shouldUpdate = false;
        if (engine::RecyclingScroller* list = scroller.get())
            list->ReloadData(0.0f);
    }
    checkSelectedCount();
    // Leaving by this flag also asks the inventory to refresh, which the close button's
    // showInventory alone does not.
    if (shouldHideCraftPanel) {
        handover::MainMenuController::shouldUpdate = true;
        showInventory();
        shouldHideCraftPanel = false;
    }
}

void CraftController::showInventory()
{
    setActive(craftPanel, false);
    setActive(inventoryPanel, true);
}

void CraftController::checkTitleConditions()
{
    struct Keys {
        const char* title;
        const char* description;
    };
    // Stays empty for a value outside the four modes; the two texts then keep their own keys and
    // are only translated again.
    std::optional<Keys> keys;
    switch (typeOfAction) {
    case TypeOfAction::Craft:
        keys = Keys{"crafting", "craftDesc"};
        break;
    case TypeOfAction::PromocodeCreation:
        keys = Keys{"promocodeCreationTitle", "promocodeDescription"};
        break;
    case TypeOfAction::StickerSearchGuns:
        keys = Keys{"select", "selectGunForSticker"};
        break;
    case TypeOfAction::StickerSearchStickers:
        keys = Keys{"select", "selectSticker"};
        break;
    }
    localizeWith(title, keys ? keys->title : nullptr);
    localizeWith(titleDesc, keys ? keys->description : nullptr);
}

void CraftController::startInitOfCount()
{
    // Written directly because checkSelectedCount acts only on a changed number: going from 0
    // picks in one mode to 0 in another would otherwise leave the old mode's text.
    if (engine::Text* counter = selectedCountTEXT.get())
        counter->text = Crafting::counterText(typeOfAction, 0);
}

void CraftController::checkSelectedCount()
{
    // Comes before the early return because it depends on the mode as well as the number, and the
    // mode can change while the number stays the same.
    setActive(craftButtonBlacker, !Crafting::confirmUsable(typeOfAction, selectedItemsCount));
    if (selectedItemsCount == saveSelectedCount)
        return;
    saveSelectedCount = selectedItemsCount;
    if (engine::Text* counter = selectedCountTEXT.get())
        counter->text = Crafting::counterText(typeOfAction, selectedItemsCount);
}

void CraftController::init()
{
    resetSelection();
    allitems.clear();
    Orlindel::Tallybook::SaveFile& database = handover::MainMenuRecyclerGrid::getDatabase();
    // A store that gives no key list is treated as an empty one, so the picker opens without
    // entries.
    const std::vector<std::string> keys = database.GetKeys().value_or(std::vector<std::string>{});
    rarity = engine::SpriteLibrary::loadSheet("rarity");
    // With no opener set, the candidates are checked against a default item.
    const InventoryItem opener = selecteItem.value_or(InventoryItem());
    for (const std::string& key : keys) {
        // The try block sits inside the loop, so one unreadable entry is logged and skipped while
        // the rest still load.
        try {
            std::optional<InventoryItem> item = database.Get<InventoryItem>(key);
            if (!item)
                continue;
            if (!Crafting::isCandidate(typeOfAction, *item, opener))
                continue;
            CraftData entry;
            entry.temp = std::move(*item);
            allitems.push_back(std::move(entry));
        } catch (const std::exception& error) {
            engine::Log::warning("CraftController: the entry \"" + key + "\" cannot be read (" + error.what() +
                                 "); skipped");
        }
    }
    const InventoryItemComparer comparer;
    // std::sort needs the comparer to be a strict weak ordering, and it does not keep the order of
    // entries that compare equal.
    std::sort(allitems.begin(), allitems.end(),
              [&](const CraftData& x, const CraftData& y) { return comparer(x.temp, y.temp); });
    // The pictures are looked up after filtering and sorting, so only entries that will be listed
    // cost a lookup.
    fixSmallSkins();
}

void CraftController::fixSmallSkins()
{
    for (CraftData& entry : allitems)
        entry.temp.smallSkin = searchSmallSkins(InventoryItem::text(entry.temp.gun_name),
                                                InventoryItem::text(entry.temp.skin_name), entry.temp.skin_index);
}

int CraftController::searchSmallSkins(const std::string& gun_name, const std::string& skin_name, int skin_index) const
{
    return InventoryItem::searchSmallSkins(gun_name, skin_name, skin_index);
}

void CraftController::craft()
{
    switch (typeOfAction) {
    case TypeOfAction::Craft: {
        // The target rarity follows from the item the picker was opened with, not from the picks.
        const InventoryItem opener = selecteItem.value_or(InventoryItem());
        generateItemToGive(Crafting::candidatesOf(Crafting::targetRarity(InventoryItem::text(opener.skinrarity))));
        SystemSounds::play("menuClick");
        break;
    }
    case TypeOfAction::PromocodeCreation:
        handOverToPromocode();
        break;
    case TypeOfAction::StickerSearchGuns:
    case TypeOfAction::StickerSearchStickers:
        openStickerEditor();
        break;
    }
}

// Crafting::craft decides the outcome and this method turns it into what the player sees. Only
// Crafted gets past the switch; the other outcomes return with the picker still open.
void CraftController::generateItemToGive(const std::vector<WeaponItem>& allweapons)
{
    Orlindel::Tallybook::SaveFile& database = handover::MainMenuRecyclerGrid::getDatabase();
    const Crafting::Result result = Crafting::craft(database, selectedItems, allweapons);
    switch (result.outcome) {
    case Crafting::Outcome::Crafted:
        break;
    case Crafting::Outcome::NoPriceRow:
        engine::Log::warning("CraftController: the drawn skin has no price; nothing was crafted");
        return;
    case Crafting::Outcome::PickMissing:
        // A pick is no longer stored, so the list is out of date; the next update rebuilds it and
        // clears the picks.
        shouldUpdate = true;
        return;
    case Crafting::Outcome::NoCandidate:
        engine::Log::warning("CraftController: no skin of the next rarity is affordable for these picks");
        handover::ErrorCheck::errorText = "0";
        return;
    case Crafting::Outcome::StoreFailed:
        handover::ErrorCheck::errorText = "0";
        return;
    }
    // drawn is an index into the same vector that was passed to craft, so the vector must not be
    // reordered in between. It is read only here, after the switch has let Crafted through.
    const WeaponItem& skin = allweapons[*result.drawn];
    if (hasTexture(skin.gunkey, skin.skinkey)) {
        // Loaded additively, so this scene stays alive and the panel changes below still act on
        // its objects.
        engine::SceneManager::loadScene("Gunreview", engine::LoadSceneMode::Additive);
        handover::Review::weaponItem = skin;
        handover::Review::openfromInventory = true;
        handover::Review::openfromcase = false;
        handover::Review::openedFromInspectButton = true;
        handover::MainMenuButtonsController::inventory = true;
    } else {
        handover::ReviewPanelController::show(reviewPanel, *result.item);
    }
    // Both ways of showing the result end here: the picker closes, and the refresh flag is raised
    // before the inventory appears, as its stored items have changed.
    setActive(craftPanel, false);
    handover::MainMenuController::shouldUpdate = true;
    setActive(inventoryPanel, true);
}

void CraftController::handOverToPromocode()
{
    std::vector<ServerItem> forPromocode;
    forPromocode.reserve(selectedItems.size());
    // The order of the picks is kept, so entry i of itemsForPromocode and entry i of
    // itemsForDeletion describe the same item.
    for (const InventoryItem& item : selectedItems)
        forPromocode.push_back(serverItemOf(item));
    // Copies, so that taps in the picker after the confirm change neither.
    handover::PromocodeCreationController::itemsForPromocode = std::move(forPromocode);
    handover::PromocodeCreationController::itemsForDeletion = selectedItems;
    // Activated last, so that both lists are filled by the time the panel's own code runs.
    setActive(promocodeCreationPanel, true);
}

void CraftController::openStickerEditor()
{
    if (selectedItems.empty() || !selecteItem) {
        engine::Log::warning("CraftController: the sticker editor needs a weapon and a sticker");
        return;
    }
    // When searching for guns, the pick is the weapon and the opener is the sticker; when
    // searching for stickers, it is the other way round. Only the first pick is used.
    const bool pickedWeapon = typeOfAction == TypeOfAction::StickerSearchGuns;
    // Both names refer straight into selectedItems and selecteItem, so neither may be changed
    // until the calls below have returned.
    const InventoryItem& gunItem = pickedWeapon ? selectedItems.front() : *selecteItem;
    const InventoryItem& stickerItem = pickedWeapon ? *selecteItem : selectedItems.front();
    if (hasTexture(gunItem)) {
        openReviewToStickSticker(gunItem, stickerItem);
        return;
    }
    engine::GameObject* panel = stickerApplyPanel.get();
    if (!panel) {
        engine::Log::warning("CraftController: there is no sticker panel to apply the sticker with");
        return;
    }
    // The panel is copied next to this object, under the same parent, and gets both items directly
    // instead of through the Review fields.
    StickersPanelController::openCopy(*panel, gameObject().parent(), gunItem, stickerItem);
}

void CraftController::openReviewToStickSticker(const InventoryItem& gunItem, const InventoryItem& stickerItem)
{
    WeaponItem weapon(InventoryItem::text(gunItem.gun_name), InventoryItem::text(gunItem.skin_name),
                      InventoryItem::text(gunItem.skin_name), InventoryItem::text(gunItem.skinrarity),
                      gunItem.skin_index);
    // The constructor call above does not pass the StatTrack mark, so it is set by hand.
    weapon.st = gunItem.st;
    handover::Review::weaponItem = weapon;
    // The full items travel beside the WeaponItem, which was built without the weapon's sticker
    // slots; they are set before the load is requested.
    handover::Review::itemForStickers = gunItem;
    handover::Review::stickerItem = stickerItem;
    handover::Review::isOpenedForChangingStickers = true;
    engine::SceneManager::loadScene("Gunreview");
    handover::Review::openfromInventory = true;
    handover::Review::openfromcase = false;
    handover::Review::openedFromInspectButton = false;
    handover::MainMenuButtonsController::inventory = true;
    SystemSounds::play("menuClick");
}

int CraftController::GetNumberOfCells(engine::RecyclingScroller&)
{
    // The scroller counts rows, not items, so the answer changes with both the list's length and
    // the row width.
    return MainMenuController::rowsFor(allitems.size(), numberOfCellsPerRow);
}

float CraftController::GetCellViewSize(engine::RecyclingScroller&, int)
{
    return kRowHeight;
}

engine::ScrollerCellView* CraftController::GetCellView(engine::RecyclingScroller& list, int dataIndex, int)
{
    CraftCellView* prefab = cellViewPrefab.get();
    // The scroller gets no view when the template is missing or the view it hands out is not a
    // CraftCellView.
    if (!prefab) {
        engine::Log::error("CraftController: there is no row template");
        return nullptr;
    }
    auto* view = dynamic_cast<CraftCellView*>(list.GetCellView(*prefab));
    if (!view)
        return nullptr;
    view->gameObject().setName(MainMenuController::rowName(dataIndex, numberOfCellsPerRow));
    // With 3 cells per row, row 2 starts at item 6. The template needs as many slots as
    // numberOfCellsPerRow: a fourth slot would repeat the next row's first item, and a missing one
    // would hide an item. The slots receive pointers into allitems, which init invalidates, so
    // ReloadData has to follow each init, as it does in start and update. The selection callback
    // passed here does nothing.
    view->SetData(allitems, dataIndex * numberOfCellsPerRow, [](bool) {});
    return view;
}

void CraftController::CellViewSelected(engine::ScrollerCellView*) {}
