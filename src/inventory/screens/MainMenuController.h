#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/ui/ScrollerDataSource.h"
#include "handover/MainMenuController.h"
#include "inventory/screens/MainMenuData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orlindel::Tallybook {
class SaveFile;
}
namespace engine {
class Button;
class RecyclingScroller;
class ScrollerCellView;
class Sprite;
}
class MainMenuCellView;

// The inventory tab of the main menu: every stored item as a card in a
// scrolling grid of rows of four, newest first within each kind. When it
// wakes it grants the first-run gifts once; when it starts it loads, sorts and counts the
// unseen items and hands the scene's panels to the slots; afterwards it
// reloads whenever `shouldUpdate` is raised. Also the scroller's data source.
//
// Unseen marks live in the preferences: the key is the item's truetime in
// decimal, 1 means seen, missing or 0 unseen; "allItemsCount" counts the
// stored items whose mark is unseen.
class MainMenuController : public engine::Component,
                           public engine::ScrollerDataSource,
                           public handover::MainMenuController {
public:
    static constexpr const char* kGiftFlag = "first_time_loading_give_gift_box";
    static constexpr const char* kUnseenCount = "allItemsCount";
    static constexpr float kRowHeight = 345.0f;
    // Wakes before the other components of the menu.
    static constexpr int kExecutionOrder = -5;

    engine::Handle<engine::RecyclingScroller> scroller;
    engine::Handle<MainMenuCellView> cellViewPrefab;
    int numberOfCellsPerRow = 4;
    std::vector<MainMenuData> allitems;
    std::vector<std::shared_ptr<engine::Sprite>> rarity;
    engine::ObjectHandle cleardatabaseButton;
    int position = 0;
    engine::ObjectHandle universalMenuPrefab;
    engine::ObjectHandle sellPanel;
    engine::ObjectHandle innerSellPanel;
    engine::ObjectHandle reviePanel;
    engine::ObjectHandle CraftPanel;
    engine::ObjectHandle InventoryPanel;
    engine::ObjectHandle newIcon;
    engine::ObjectHandle ADVPanel;
    engine::Handle<engine::Button> yes;
    engine::Handle<engine::Button> no;
    engine::ObjectHandle MainMenuCanvas;
    engine::ObjectHandle stickerApplyPanel;

    static void describe(engine::ComponentType::Builder<MainMenuController>& type);

    // Loads every readable stored item, counts the unseen ones into
    // "allItemsCount", sorts them and refreshes their small pictures. An
    // entry that cannot be read is skipped with a warning.
    void init();
    void fixSmallSkins();
    // The small picture of a skin, -1 when the skin list has none.
    int searchSmallSkins(const std::string& gun_name, const std::string& skin_name, int skin_index) const;

    int GetNumberOfCells(engine::RecyclingScroller& scroller) override;
    float GetCellViewSize(engine::RecyclingScroller& scroller, int dataIndex) override;
    engine::ScrollerCellView* GetCellView(engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;
    void CellViewSelected(engine::ScrollerCellView* cellView);

    // The rows for `count` entries of `perRow`: rounded up, 0 for none.
    static int rowsFor(size_t count, int perRow);
    // "Cell 4 to 7" for row 1 of four.
    static std::string rowName(int row, int perRow);

    // Stores the three first-run containers (2furious_case, 2origin_case,
    // 1gift_case) in one commit, leaving a key that already holds an item as
    // it is, then sets the gift flag. Does nothing once the flag is set; on a
    // closed store or a failed commit nothing is stored and the flag stays 0.
    // True when the gifts were granted now.
    static bool grantFirstRunGifts(Orlindel::Tallybook::SaveFile& database);
    // The unseen mark of `item`: the preference named by its truetime.
    static std::string markKey(const InventoryItem& item);
    static bool isUnseen(const InventoryItem& item);

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void handOverToSlots();
    void openErasePanel();
};
