/*
 * Walks the player through selling the inventory: the component's own button shows the first step,
 * the opener there leads to ShowSellingPanel(), and its confirm button sells and closes. Pricing
 * and selling are left to ItemSale, both on the database that MainMenuRecyclerGrid hands out.
 * getPriceOfInventory() both returns the total and appends to itemsForDeleating, so its callers
 * clear that list first.
 */
#include "inventory/screens/SellAllItems.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "handover/ErrorCheck.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "inventory/ItemSale.h"
#include "items/PriceText.h"

namespace {

void setActive(const engine::ObjectHandle& object, bool active)
{
    if (engine::GameObject* target = object.get())
        target->setActive(active);
}

} // namespace

void SellAllItems::describe(engine::ComponentType::Builder<SellAllItems>& type)
{
    type.field("sellAllItemsBack", &SellAllItems::sellAllItemsBack)
        .field("sellAllItemsButton", &SellAllItems::sellAllItemsButton)
        .field("sellAllItemsButtonCloser", &SellAllItems::sellAllItemsButtonCloser)
        .field("sellAllItemsPanel", &SellAllItems::sellAllItemsPanel)
        .field("yourInventoryPrice", &SellAllItems::yourInventoryPrice)
        .field("sellCancel", &SellAllItems::sellCancel)
        .field("sellBackCancel", &SellAllItems::sellBackCancel)
        .field("sellConfirm", &SellAllItems::sellConfirm)
        .field("itemsForDeleating", &SellAllItems::itemsForDeleating);
    type.method("ShowSellingPanel", &SellAllItems::ShowSellingPanel)
        .method("sellAllItems", &SellAllItems::sellAllItems)
        .method("closeSellingPanel", &SellAllItems::closeSellingPanel);
}

void SellAllItems::start()
{
    engine::Handle<SellAllItems> self(this);
    // Turns a member function into a listener that resolves the handle at the time of the tap and
    // skips the call when the component is gone.
    auto call = [self](void (SellAllItems::*action)()) {
        return [self, action] {
            if (SellAllItems* seller = self.get())
                (seller->*action)();
        };
    };
    // The listeners that only show or hide the first step capture a copy of this handle and so
    // don't need the component itself.
    engine::ObjectHandle back = sellAllItemsBack;
    if (auto* own = gameObject().getComponent<engine::Button>())
        own->onClick.addListener([back] { setActive(back, true); });
    if (engine::Button* closer = sellAllItemsButtonCloser.get())
        closer->onClick.addListener([back] { setActive(back, false); });
    if (engine::GameObject* opener = sellAllItemsButton.get())
        if (auto* button = opener->getComponent<engine::Button>())
            button->onClick.addListener([back, open = call(&SellAllItems::ShowSellingPanel)] {
                // The first step is hidden before the confirmation opens, so the two are not shown
                // together.
                setActive(back, false);
                open();
            });
}

void SellAllItems::ShowSellingPanel()
{
    // Without this, opening the panel twice with three items in stock would leave six keys in the
    // list, since the pricing call appends.
    itemsForDeleating.clear();
    setActive(sellAllItemsPanel, true);
    if (engine::Text* total = yourInventoryPrice.get()) {
        total->text = PriceText::shortest(getPriceOfInventory());
        // The width is taken from the text's preferred width, so this has to follow the assignment
        // of the new total.
        changeWidthOfContainer(*total);
    }
    for (engine::Button* closer : {sellCancel.get(), sellBackCancel.get()})
        if (closer)
            closer->onClick.replaceListener(*this, [this] { closeSellingPanel(); });
    // The buttons are bound at each opening, so the listeners are replaced under this component as
    // owner; otherwise one press after two openings could sell twice.
    if (engine::Button* confirm = sellConfirm.get())
        confirm->onClick.replaceListener(*this, [this] {
            sellAllItems();
            // The panel closes whether or not the sale worked, as sellAllItems() reports a failure
            // only through the shared error text.
            closeSellingPanel();
        });
}

float SellAllItems::getPriceOfInventory()
{
    ItemSale::Inventory inventory = ItemSale::priceOfInventory(handover::MainMenuRecyclerGrid::getDatabase());
    itemsForDeleating.insert(itemsForDeleating.end(), inventory.keys.begin(), inventory.keys.end());
    return inventory.total;
}

void SellAllItems::sellAllItems()
{
    // The list is rebuilt from the store as it is now, not as it was when the panel opened. The
    // returned total is dropped: sellAll() gets only the database, so neither the list nor the
    // displayed price feeds into the sale.
    itemsForDeleating.clear();
    getPriceOfInventory();
    if (!ItemSale::sellAll(handover::MainMenuRecyclerGrid::getDatabase()))
        handover::ErrorCheck::errorText = "0";
}

void SellAllItems::closeSellingPanel() { setActive(sellAllItemsPanel, false); }

void SellAllItems::changeWidthOfContainer(engine::Text& text)
{
    // Only the horizontal axis is set, which leaves the height as it was.
    engine::RectTransform::of(text.gameObject()).setSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                                                           text.preferredWidth());
}
