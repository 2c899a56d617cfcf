#pragma once

// The start-up bootstrap of the item services that live for the whole run.
class ItemServices {
public:
    // Once per process, before the first scene: loads the catalog
    // (InventoryItemsController), the sticker file (StickersController),
    // creates PatternController, builds the price list and the skin list,
    // and installs the inventory hooks. Later calls do nothing new.
    static void startUp();
};
