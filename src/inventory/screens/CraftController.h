#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/ui/ScrollerDataSource.h"
#include "handover/CraftController.h"
#include "inventory/screens/CraftData.h"
#include "items/WeaponItem.h"

#include <memory>
#include <vector>

namespace Orlindel::Tallybook {
class SaveFile;
}
namespace engine {
class Button;
class RecyclingScroller;
class Sprite;
class Text;
}
class CraftCellView;

// The item picker of the main menu, in one of four modes (`typeOfAction`,
// set by the action menu with the item it was opened from, `selecteItem`):
// ten weapons of one rarity crafted into one of the next rarity, up to
// fifteen items for a promo code, the weapon a sticker goes on, or the
// sticker that goes on a weapon. It lists the mode's candidates in rows of
// four, keeps the picks in `selectedItems`, and its confirm button runs the
// mode's step. Also the scroller's data source. Main thread only.
//
// The selection is reset whenever the panel is enabled and whenever the list
// is rebuilt; hiding the panel schedules a rebuild for its next showing.
class CraftController : public engine::Component,
                        public engine::ScrollerDataSource,
                        public handover::CraftController {
public:
    static constexpr float kRowHeight = 355.0f;

    engine::ObjectHandle promocodeCreationPanel;
    engine::Handle<engine::RecyclingScroller> scroller;
    engine::Handle<CraftCellView> cellViewPrefab;
    int numberOfCellsPerRow = 4;
    std::vector<CraftData> allitems;
    std::vector<std::shared_ptr<engine::Sprite>> rarity;
    static inline int selectedItemsCount = 0;
    static inline int saveSelectedCount = 0;
    static inline std::vector<InventoryItem> selectedItems;
    engine::Handle<engine::Button> closePanel;
    engine::Handle<engine::Button> craftButton;
    engine::ObjectHandle craftButtonBlacker;
    engine::ObjectHandle craftPanel;
    engine::ObjectHandle inventoryPanel;
    engine::ObjectHandle reviewPanel;
    engine::Handle<engine::Text> selectedCountTEXT;
    engine::ObjectHandle stickerApplyPanel;
    engine::ObjectHandle title;
    engine::ObjectHandle titleDesc;

    static void describe(engine::ComponentType::Builder<CraftController>& type);

    // Builds the candidate list of the mode from the store, containers first
    // and newer first; the selection starts empty. Unreadable entries are
    // skipped with a warning.
    void init();
    // The confirm step of the mode: the craft roll, the hand-over to the
    // promo-code panel, or the opening of the sticker editor.
    void craft();
    // The craft roll over `allweapons` with the picks. On success the new
    // weapon is shown (in "Gunreview" when its skin has a 3D texture, else
    // on the 2D item panel) and the picker closes; when no candidate can be
    // drawn or the store fails, the error popup shows and the picks stay; a
    // pick no longer stored rebuilds the list.
    void generateItemToGive(const std::vector<WeaponItem>& allweapons);
    // Opens "Gunreview" to put `stickerItem` on `gunItem`.
    void openReviewToStickSticker(const InventoryItem& gunItem, const InventoryItem& stickerItem);

    // Sets the mode's title and description keys and shows them again.
    void checkTitleConditions();
    // Writes the mode's start counter ("0/10").
    void startInitOfCount();
    // Covers the confirm button while the mode's count is not reached and
    // writes the counter when the count changed.
    void checkSelectedCount();
    void fixSmallSkins();
    int searchSmallSkins(const std::string& gun_name, const std::string& skin_name, int skin_index) const;

    int GetNumberOfCells(engine::RecyclingScroller& scroller) override;
    float GetCellViewSize(engine::RecyclingScroller& scroller, int dataIndex) override;
    engine::ScrollerCellView* GetCellView(engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;
    void CellViewSelected(engine::ScrollerCellView* cellView);

    // The key of the gift box the picker grants on a first run: "1gift_case".
    static constexpr const char* kGiftBoxKey = "1gift_case";
    // Stores the gift box alone when the first-run flag is still 0, then sets
    // the flag; a key that holds an item already is left as it is. On a
    // closed store or a failed write the flag stays 0. True when stored now.
    static bool grantGiftBox(Orlindel::Tallybook::SaveFile& database);

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void resetSelection();
    void showInventory();
    void handOverToPromocode();
    void openStickerEditor();
};
