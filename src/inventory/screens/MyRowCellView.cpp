/*
 * Draws one market entry in a grid cell and opens the sell panel when the cell is tapped. SetData
 * runs at each refill: it stores index and callback, shows or hides the container, moves the
 * selection hook to the new entry and, if there is one, lets showEntry draw it and rebind the main
 * button. A tap on an unlocked cell passes its item on through SellPanelController::temp, while a
 * locked cell only opens the locked item panel. The panel handles are static and must be set, as
 * MyController::start does, before taps can open anything.
 */
#include "inventory/screens/MyRowCellView.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Localization.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "handover/SellPanelController.h"
#include "inventory/MarketList.h"
#include "inventory/MarketLockerController.h"
#include "inventory/screens/CellPopupActions.h"
#include "items/InventoryItemsController.h"
#include "items/PatternController.h"
#include "items/SmallSkinsController.h"
#include "items/ui/SystemSounds.h"

#include <array>
#include <string_view>

namespace {

void setActive(const engine::ObjectHandle& object, bool active)
{
    if (engine::GameObject* target = object.get())
        target->setActive(active);
}

void setText(engine::Text* label, const std::string& text)
{
    if (label)
        label->text = text;
}

// -1 for a rarity drawn with the container bottom, -2 for one that leaves
// the picture as it is.
int bottomSpriteOf(std::string_view rarity)
{
    // The position in this list is the index into the rarity sheet, so its order must match the
    // sheet. "r" gives 2, "n" gives -1 and an unknown rarity gives -2.
    static constexpr std::array<std::string_view, 6> order = {"c", "unc", "r", "e", "l", "a"};
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == rarity)
            return static_cast<int>(i);
    return rarity == "n" ? -1 : -2;
}

// The picture of a market entry. Fragments and containers have no small
// weapon picture: they show their own.
std::string pictureOf(const ServerItem& item)
{
    // A fragment is named by its skin, a case or box by its collection. Collection "abc" with gun
    // "case" gives "inventaryCases/abccase".
    const std::string& gun = InventoryItem::text(item.gun_name);
    if (gun == "fragment")
        return "inventaryCases/" + InventoryItem::text(item.skin_name) + "fragment";
    if (gun == "case" || gun == "box")
        return "inventaryCases/" + InventoryItem::text(item.collection) + gun;
    return SmallSkinsController::getSkin(gun, InventoryItem::text(item.skin_name));
}

bool isPatterned(const std::string& gun, const std::string& skin)
{
    // Without a pattern controller the skin counts as not patterned, and the icon stays hidden.
    PatternController* patterns = PatternController::Instance();
    return patterns && patterns->isSkinPatterned(gun, skin);
}

} // namespace

void MyRowCellView::describe(engine::ComponentType::Builder<MyRowCellView>& type)
{
    type.field("container", &MyRowCellView::container)
        .field("gunname", &MyRowCellView::gunname)
        .field("skin_price", &MyRowCellView::skin_price)
        .field("count_text", &MyRowCellView::count_text)
        .field("titleText", &MyRowCellView::titleText)
        .field("weaponImage", &MyRowCellView::weaponImage)
        .field("bottom", &MyRowCellView::bottom)
        .field("st", &MyRowCellView::st)
        .field("mainButton", &MyRowCellView::mainButton)
        .field("patternIcon", &MyRowCellView::patternIcon)
        .field("locker", &MyRowCellView::locker)
        .field("DataIndex", &MyRowCellView::DataIndex);
    type.method("OnSelected", &MyRowCellView::OnSelected);
}

bool MyRowCellView::isLocked(const ServerItem& entry)
{
    // Only entries of the "nameless" collection can be locked; for others the locker controller is
    // not even asked.
    return InventoryItem::text(entry.collection) == "nameless" &&
           !MarketLockerController::isItemUlocked(InventoryItem::text(entry.gun_name),
                                                  InventoryItem::text(entry.skin_name));
}

InventoryItem MyRowCellView::itemOf(const ServerItem& entry)
{
    return InventoryItem(true, false, false, entry.collection, entry.skin_index, entry.skinrarity, entry.gun_name,
                         entry.skin_name, 0, 0, entry.st);
}

void MyRowCellView::SetData(int dataIndex, std::shared_ptr<Data> data,
                            std::function<void(MyRowCellView*)> selectedCallback)
{
    // The sheet is loaded at the first fill and kept while it is not empty. This has to come
    // before showEntry, which picks the bottom picture from it.
    if (rarity.empty())
        rarity = engine::SpriteLibrary::loadSheet("rarity");
    DataIndex = dataIndex;
    selected = std::move(selectedCallback);
    setActive(container, data != nullptr);
    // The hook moves for null data too, so a cell that becomes empty lets go of the entry it
    // showed before.
    moveHook(data);
    if (data)
        showEntry(data->temp);
}

void MyRowCellView::showEntry(const ServerItem& item)
{
    showSkin(item, gunname.get(), titleText.get(), skin_price.get(), count_text.get(), weaponImage.get(),
             bottom.get(), st.get());
    // The lock is evaluated once, so the icon and the button's action agree.
    const bool locked = isLocked(item);
    setActive(locker, locked);
    bindMainButton(locked);
    setActive(patternIcon, isPatterned(InventoryItem::text(item.gun_name), InventoryItem::text(item.skin_name)));
}

void MyRowCellView::showSkin(const ServerItem& item, engine::Text* gunname, engine::Text* titleText,
                             engine::Text* skinPrice, engine::Text* countText, engine::Image* picture,
                             engine::Image* bottom, engine::Image* stMark)
{
    const std::string& gun = InventoryItem::text(item.gun_name);
    const std::string& skin = InventoryItem::text(item.skin_name);
    if (item.isitgun) {
        if (picture)
            picture->setSprite(engine::SpriteLibrary::loadSprite(pictureOf(item)));
        // itemOf does not carry the case, box and pack flags over, so this copy receives them
        // before the name is formatted. titleText gets the serialized form of the plain item
        // instead.
        InventoryItem named = itemOf(item);
        named.isitcase = item.isitcase;
        named.isitbox = item.isitbox;
        named.isitsitckerpack = item.isitStickerPack;
        setText(gunname, SmallSkinsController::formateFullName(named));
        setText(titleText, InventoryItem().SerializeToString(itemOf(item)));
        if (bottom) {
            const InventoryItemsController* catalog = InventoryItemsController::Instance();
            // The collection comes from the catalog here, not from the entry. A nameless skin gets
            // the container bottom whatever its rarity.
            const bool nameless = catalog && catalog->getItemCollection(gun, skin) == "nameless";
            const int sprite = nameless ? -1 : bottomSpriteOf(InventoryItem::text(item.skinrarity));
            // For -2, or an index beyond the loaded sheet, neither branch runs and the bottom
            // keeps its picture.
            if (sprite == -1)
                bottom->setSprite(engine::SpriteLibrary::loadSprite("case_bottom"));
            else if (sprite >= 0 && static_cast<size_t>(sprite) < rarity.size())
                bottom->setSprite(rarity[static_cast<size_t>(sprite)]);
        }
    }
    // A fragment that is not flagged as a gun skips the block above but still needs its picture.
    // The isitgun test avoids setting it twice.
    if (gun == "fragment" && picture && !item.isitgun)
        picture->setSprite(engine::SpriteLibrary::loadSprite(pictureOf(item)));
    setText(skinPrice, MarketList::priceText(item.price));
    if (stMark)
        stMark->gameObject().setActive(item.st);
    // The language is read at each draw, so a changed preference takes effect at the next refill.
    // It is 0 when none is stored.
    const int language = engine::Preferences::instance().getInt(engine::Localization::kLanguagePreference, 0);
    if (std::optional<std::string> count = MarketList::countText(item.count, language))
        setText(countText, *count);
}

void MyRowCellView::bindMainButton(bool locked)
{
    engine::Button* button = mainButton.get();
    if (!button)
        return;
    // A cell is bound again at each refill. Without this removal the old listeners would stay, and
    // one tap would run several actions.
    button->onClick.removeAllListeners();
    if (locked) {
        button->onClick.addListener([] {
            setActive(lockedItemPanel, true);
            SystemSounds::play("menuClick");
        });
        return;
    }
    // The tap works on the object two levels above the button. If either level is missing, no
    // listener is added and a tap does nothing.
    engine::GameObject* parent = button->gameObject().parent();
    engine::GameObject* root = parent ? parent->parent() : nullptr;
    if (!root)
        return;
    button->onClick.addListener([self = handleAs<MyRowCellView>(), cell = root->handle()] {
        // Cell and root are looked up at the time of the tap, because either may have been
        // destroyed since the binding.
        MyRowCellView* view = self.get();
        engine::GameObject* target = cell.get();
        if (view && target)
            view->OnButtonClicked(*target);
    });
}

void MyRowCellView::moveHook(std::shared_ptr<Data> data)
{
    // The previous entry loses its hook before the new one gets its own, so it can no longer call
    // a cell that shows something else. With null only this release happens, which is what
    // onDestroy uses.
    if (_data)
        _data->selectedChanged = nullptr;
    _data = std::move(data);
    if (_data)
        _data->selectedChanged = [self = handleAs<MyRowCellView>()](bool isSelected) {
            if (MyRowCellView* view = self.get())
                view->SelectedChanged(isSelected);
        };
}

void MyRowCellView::onDestroy() { moveHook(nullptr); }

void MyRowCellView::OnButtonClicked(engine::GameObject& button)
{
    // The item is read back from the cell object, not from _data. If none is found, popup and
    // panels stay as they are.
    std::optional<InventoryItem> item = CellPopupActions::itemOfCell(button);
    if (!item)
        return;
    CellPopupActions::closePopup(currentImage);
    // This must come before the panel is activated, so that code running on enable, such as
    // MarketSkinsgenerator::onEnable, finds the item of this tap.
    handover::SellPanelController::temp = item;
    setActive(sellPanel, true);
    setActive(topLayout, false);
    // Alpha 0 hides the list without deactivating it, so its components get no disable and enable
    // calls.
    if (engine::GameObject* list = marketLayout.get())
        if (auto* group = list->getComponent<engine::CanvasGroup>())
            group->alpha = 0.0f;
    engine::Preferences::instance().increment("NormalActions");
    SystemSounds::play("menuClick");
}

int MyRowCellView::searchSmallSkins(const std::string& gun_name, const std::string& skin_name, int skin_index) const
{
    return InventoryItem::searchSmallSkins(gun_name, skin_name, skin_index);
}

void MyRowCellView::OnSelected()
{
    // Calling an empty std::function throws, so a cell without a callback ignores the selection.
    if (selected)
        selected(this);
}

void MyRowCellView::SelectedChanged(bool) {}

void MyRowCellView::openCase(const InventoryItem& temp) { CellPopupActions::openCase(temp, currentImage); }

void MyRowCellView::inspectbuttonclicked(engine::GameObject& button)
{
    CellPopupActions::inspectbuttonclicked(button, currentImage);
}

void MyRowCellView::showSellPanel(engine::GameObject& button)
{
    CellPopupActions::showSellPanel(button, currentImage, sellPanel, innerSellPanel);
}
