#pragma once

// The mode of the item picker (CraftController).
enum class TypeOfAction : int {
    Craft = 0,
    PromocodeCreation = 1,
    StickerSearchGuns = 2,
    StickerSearchStickers = 3,
};
