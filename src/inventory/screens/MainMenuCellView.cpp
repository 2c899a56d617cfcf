/*
 * Binds one grid row to a window of the item list, handing each slot its entry or null.
 */
#include "inventory/screens/MainMenuCellView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "inventory/screens/MainMenuRowCellView.h"
#include "items/ui/SingleItemController.h"

void MainMenuCellView::describe(engine::ComponentType::Builder<MainMenuCellView>& type)
{
    describeCellView(type);
    type.field("rowCellViews", &MainMenuCellView::rowCellViews);
}

void MainMenuCellView::SetData(std::vector<MainMenuData>& data, int startingIndex,
                               const std::function<void(engine::ScrollerCellView*)>&)
{
    for (size_t i = 0; i < rowCellViews.size(); ++i) {
        MainMenuRowCellView* slot = rowCellViews[i].get();
        if (!slot)
            continue;
        SingleItemController* card = slot->singleItem.get();
        engine::Image* picture = card ? card->itemImage.get() : nullptr;
        // Clearing the picture first means the sprite test below sees only what this fill loaded,
        // not the row's previous item.
        if (picture)
            picture->setSprite(nullptr);
        const size_t index = static_cast<size_t>(startingIndex) + i;
        // With 10 entries, the row starting at 8 fills slots 0 and 1 and passes null to 2 and 3.
        slot->SetData(startingIndex >= 0 && index < data.size() ? &data[index] : nullptr);
        if (card)
            card->gameObject().setActive(picture && picture->sprite() != nullptr);
    }
}
