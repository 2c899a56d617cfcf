#pragma once

#include <string>

// One row of the global price list `SellItem::items`.
class SoldItem {
public:
    float price = 0.0f;
    std::string gun_key;
    std::string skin_key;

    SoldItem() = default;
    SoldItem(std::string gun_key, std::string skin_key, float price)
        : price(price), gun_key(std::move(gun_key)), skin_key(std::move(skin_key))
    {
    }
};
