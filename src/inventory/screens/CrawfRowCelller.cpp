/*
 * Binds one picker slot to an item and turns taps on its card into changes of the picker's
 * selection. SetData puts the item on the card and hooks the tap; OnButtonClicked then reads the
 * item back from the card and adds or removes it. The picks and their count are static members of
 * CraftController, so slots share them, and a slot given new data works out its marks afresh from
 * that list.
 */
#include "inventory/screens/CrawfRowCelller.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "handover/MainMenuRowCellView.h"
#include "inventory/Crafting.h"
#include "inventory/screens/CardItemText.h"
#include "inventory/screens/CraftController.h"
#include "inventory/screens/CraftData.h"
#include "items/ui/SingleItemController.h"
#include "items/ui/SystemSounds.h"

#include <algorithm>

namespace {

// Both fields must match: two items with time 5 but truetime 7 and 8 are different picks.
bool samePick(const InventoryItem& x, const InventoryItem& y)
{
    return x.time == y.time && x.truetime == y.truetime;
}

} // namespace

void CrawfRowCelller::describe(engine::ComponentType::Builder<CrawfRowCelller>& type)
{
    type.field("singleItem", &CrawfRowCelller::singleItem)
        .field("selectedBlacker", &CrawfRowCelller::selectedBlacker)
        .field("arrow", &CrawfRowCelller::arrow);
}

void CrawfRowCelller::SetData(int dataIndex, const CraftData* data, const std::function<void(bool)>&)
{
    DataIndex = dataIndex;
    SingleItemController* card = singleItem.get();
    if (!card)
        return;
    card->gameObject().setActive(data != nullptr);
    if (!data)
        return;
    card->item = data->temp;
    // The callback holds a handle, not a raw pointer, so a tap that arrives after the slot is gone
    // finds null and does nothing.
    card->OnItemClickAction = [self = handleAs<CrawfRowCelller>()](const InventoryItem& clicked) {
        if (CrawfRowCelller* slot = self.get())
            slot->OnButtonClicked(clicked);
    };
    card->initCard();
    checkIfWasSelected(data->temp);
}

std::optional<InventoryItem> CrawfRowCelller::itemOfCard() const
{
    return CardItemText::read(gameObject(), "CrawfRowCelller");
}

void CrawfRowCelller::OnButtonClicked(const InventoryItem&)
{
    // The argument is ignored; without a readable item the tap ends here, with no change and no
    // sound.
    std::optional<InventoryItem> item = itemOfCard();
    if (!item)
        return;
    std::vector<InventoryItem>& picks = CraftController::selectedItems;
    const bool picked = std::any_of(picks.begin(), picks.end(), [&](const InventoryItem& pick) {
        return samePick(pick, *item);
    });
    if (picked) {
        --CraftController::selectedItemsCount;
        std::erase_if(picks, [&](const InventoryItem& pick) { return samePick(pick, *item); });
        changeSelectionVisability(false);
    } else {
        addItemToList(*item, Crafting::limitOf(CraftController::typeOfAction));
    }
    playSound();
}

void CrawfRowCelller::addItemToList(const InventoryItem& temp, int limit)
{
    // With a limit of 10, a count of 9 admits the tenth item and a count of 10 refuses the next.
    if (CraftController::selectedItemsCount >= limit)
        return;
    ++CraftController::selectedItemsCount;
    CraftController::selectedItems.push_back(temp);
    changeSelectionVisability(true);
}

void CrawfRowCelller::checkIfWasSelected(const InventoryItem& item)
{
    const std::vector<InventoryItem>& picks = CraftController::selectedItems;
    changeSelectionVisability(
        std::any_of(picks.begin(), picks.end(), [&](const InventoryItem& pick) { return pick.time == item.time; }));
}

void CrawfRowCelller::changeSelectionVisability(bool visible)
{
    if (engine::GameObject* overlay = selectedBlacker.get())
        overlay->setActive(visible);
    if (engine::GameObject* marker = arrow.get())
        marker->setActive(visible);
}

void CrawfRowCelller::playSound()
{
    SystemSounds::play("menuClick");
}

void CrawfRowCelller::onDisable()
{
    // The handle is shared, so when several slots are disabled together the first destroys the
    // menu and the reset leaves the others nothing to destroy.
    engine::ObjectHandle& menu = handover::MainMenuRowCellView::currentImage;
    if (engine::GameObject* open = menu.get())
        engine::Engine::current().world().destroy(*open);
    menu.reset();
}
