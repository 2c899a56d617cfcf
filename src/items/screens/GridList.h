#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "handover/GridList.h"
#include "items/InventoryItemSolid.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GridLayoutGroup;
class Image;
class ScrollRect;
class Sprite;
class Text;
}

// The preview of the scene "Roulete": the grid of every skin the container
// can drop, its title, logo and tint, and a small 2D panel (or the 3D
// inspection) for a listed skin. Its statics are the hand-over of the
// container between scenes: an opener sets them before loading "Roulete".
class GridList : public engine::Component, public handover::GridList {
public:
    engine::ObjectHandle cellTemplate;
    engine::Handle<engine::GridLayoutGroup> gridLayout;
    engine::Handle<engine::ScrollRect> scrollRect;
    std::vector<std::shared_ptr<engine::Sprite>> rarity;
    static bool smallbox;
    engine::Handle<engine::Image> colLogo;
    engine::Handle<engine::Text> casename;
    engine::ObjectHandle reviePanel;
    engine::ObjectHandle innerreviewPanel;
    engine::ObjectHandle smallReviewST;
    engine::Handle<engine::Image> smallreviewItem;
    engine::Handle<engine::Image> smallreviewRare;
    engine::Handle<engine::Text> reviewname;
    engine::Handle<engine::Text> reviewcollection;
    engine::Handle<engine::Text> reviewrare;
    engine::Handle<engine::Text> smallreviewsecondname;
    engine::Handle<engine::Button> closereview;
    engine::Handle<engine::Image> shine;
    engine::Handle<engine::Image> arrow;
    engine::Handle<engine::Image> secondShine;
    engine::ObjectHandle opener;
    engine::Handle<engine::Button> closeCaseReview;

    static void describe(engine::ComponentType::Builder<GridList>& type);

    // Builds `items` from the hand-over statics.
    void initFilling();
    // The catalog row of a pair; none (logged) when the catalog lacks it.
    static std::optional<InventoryItemSolid> loadItem(const std::string& gunKey, const std::string& skinKey);
    // The catalog row of a pair of a fixed drop list: as loadItem, except that
    // "tec9" falls back to the catalog's "tec-9".
    static std::optional<InventoryItemSolid> loadFixedItem(const std::string& gunKey, const std::string& skinKey);
    // Fills the grid from `items`.
    void AddItems();
    // A tap on a listed weapon skin: the 3D inspection when the skin has a
    // texture, else the small 2D panel. Ignored while the strip rolls.
    void clicker(const InventoryItemSolid& weaponItem);
    // Leaves the preview: back to the shop underneath or to "SampleScene".
    // Clears the hand-over of the container so it cannot be opened later.
    // Ignored while the strip rolls.
    void closePreview();

    // The title of the container of the hand-over statics.
    static std::string titleOf(const std::string& collection, bool isBox, bool isStickerPack,
                               const std::string& fragmentRarity);
    // The weapon and skin keys of a fixed drop list ("uncommon" ... "gift");
    // empty for another name.
    static const std::vector<std::pair<const char*, const char*>>& fixedList(const std::string& name);
    // The names of the fixed drop lists, in alphabetical order.
    static std::vector<std::string> fixedListNames();

protected:
    void start() override;

private:
    void fillCell(engine::GameObject& cell, const InventoryItemSolid& row);
    // Grows the grid's rectangle downwards to hold all its rows, so that the
    // scroll view can reach the last one; a grid that fits keeps its size.
    static void fitGridHeight(engine::GridLayoutGroup& grid);
    void showSmallReview(const InventoryItemSolid& row);
    void bindClose(engine::Button* button);
};
