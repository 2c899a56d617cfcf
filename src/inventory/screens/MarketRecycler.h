#pragma once

#include "engine/core/AssetRef.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/ui/GridAdapter.h"
#include "inventory/screens/CellModel.h"
#include "items/InventoryItem.h"
#include "items/ServerItem.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class InputField;
class Sprite;
}

// An earlier form of the market list on the grid adapter. Its skin list is
// created empty and nothing fills it, so it shows no skins: its search and
// sort buttons change only their own look, and the adapter's example
// controls under `demoUI` add and remove empty cells:
//   "SetCount" (count from "SetCountInput"), "ScrollTo" (index from
//   "ScrollToInput"), "AddHead", "AddTail", "RemoveHead", "RemoveTail".
class MarketRecycler : public engine::GridAdapter {
public:
    static constexpr float kScrollSeconds = 0.75f;

    engine::ObjectHandle itemPrefab;
    std::vector<engine::AssetRef> availableImages;
    engine::ObjectHandle demoUI;
    std::vector<CellModel> Data;
    std::vector<ServerItem> allitems;
    std::vector<std::shared_ptr<engine::Sprite>> rarity;
    // Cells filled since the models were last made.
    int position = 0;
    // The full list, none until the first grid starts.
    static inline std::optional<std::vector<ServerItem>> itemsList;
    std::vector<ServerItem> coppy;
    std::string inputinfo;
    engine::ObjectHandle sellPanel;
    engine::ObjectHandle innerSellPanel;
    engine::Handle<engine::Button> sortbyrar;
    engine::Handle<engine::Button> sortbyprice;
    int clickedrar = 0;
    int clickedprice = 0;
    engine::Handle<engine::InputField> inputField;
    engine::Handle<engine::Button> clearInputField;
    engine::ObjectHandle priceArrow;
    engine::ObjectHandle rarArrow;
    static inline engine::ObjectHandle currentImage;

    static void describe(engine::ComponentType::Builder<MarketRecycler>& type);

    // Makes the lists (empty) once per process, takes the full list, prices
    // it and shows it.
    void loadItems();
    // Replaces the models by `newCount` new ones and resets the grid to them.
    void ChangeModelsAndReset(int newCount);
    void OnTextValueChanged(const std::string& newText);
    void clearInput();
    void sortrarListener();
    void sortpriceListener();
    void checkPrices();
    // "c" to "a" ascending, reversed for needReverse; no rule for "nameless".
    static std::vector<ServerItem>& SortByRarity(std::vector<ServerItem>& array, bool needReverse);
    static std::vector<ServerItem>& SortByPrice(std::vector<ServerItem>& array, bool needReverse);

    // The cell's tap: hands its item to the sell panel.
    void OnButtonClicked(engine::GameObject& button);
    void openCase(const InventoryItem& temp);
    void inspectbuttonclicked(engine::GameObject& button);
    void showSellPanel(engine::GameObject& button);

protected:
    void awake() override;
    void start() override;
    std::unique_ptr<engine::BaseViewsHolder> CreateViewsHolder(int itemIndex) override;
    void UpdateViewsHolder(engine::BaseViewsHolder& holder) override;

private:
    CellModel newModel() const;
    void showList(std::vector<ServerItem> shown);
    void pressSort(engine::Button* button, int& state, bool byPrice);
    void bindExampleControls();
};
