#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "inventory/screens/Data.h"
#include "items/InventoryItem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}

// One cell of the market grid: a skin with its picture, name, price, piece
// count and marks. Its hidden text "Image/objectItem" carries the skin as an
// item, which a tap hands to the buy panel; a "nameless" skin not owned yet
// shows its lock and opens the lock panel instead.
class MyRowCellView : public engine::Component {
public:
    engine::ObjectHandle container;
    engine::Handle<engine::Text> gunname;
    engine::Handle<engine::Text> skin_price;
    engine::Handle<engine::Text> count_text;
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Image> weaponImage;
    engine::Handle<engine::Image> bottom;
    engine::Handle<engine::Image> st;
    engine::Handle<engine::Button> mainButton;
    engine::ObjectHandle patternIcon;
    engine::ObjectHandle locker;
    int DataIndex = -1;
    std::function<void(MyRowCellView*)> selected;
    std::shared_ptr<Data> _data;

    // The rarity sheet, loaded by the first cell that shows an entry.
    static inline std::vector<std::shared_ptr<engine::Sprite>> rarity;
    // The open popup of a market cell, or empty.
    static inline engine::ObjectHandle currentImage;
    // Handed over by the market tab when it starts.
    static inline engine::ObjectHandle sellPanel;
    static inline engine::ObjectHandle innerSellPanel;
    static inline engine::ObjectHandle topLayout;
    static inline engine::ObjectHandle marketLayout;
    static inline engine::ObjectHandle lockedItemPanel;

    static void describe(engine::ComponentType::Builder<MyRowCellView>& type);

    // Shows `data` under `dataIndex`, or hides the cell's content for none.
    void SetData(int dataIndex, std::shared_ptr<Data> data, std::function<void(MyRowCellView*)> selectedCallback);
    // The tap on an unlocked cell whose root is `button`: hands the cell's
    // item to the buy panel, opens it over the tab and hides the tab's top
    // bar and list. A cell without a readable item text logs and does nothing.
    void OnButtonClicked(engine::GameObject& button);
    // The `smallGun` of the first skin-list entry whose keys equal these
    // ignoring case, else -1. `skin_index` is unused.
    int searchSmallSkins(const std::string& gun_name, const std::string& skin_name, int skin_index) const;
    void OnSelected();
    void SelectedChanged(bool isSelected);

    // The three popup actions, on this class's popup and sell panel.
    void openCase(const InventoryItem& temp);
    void inspectbuttonclicked(engine::GameObject& button);
    void showSellPanel(engine::GameObject& button);

    // Shows the market entry `item` in the views given (any may be null):
    // name, hidden item text, picture, rarity bottom, price, StatTrack mark
    // and piece count in the player's language.
    static void showSkin(const ServerItem& item, engine::Text* gunname, engine::Text* titleText,
                         engine::Text* skinPrice, engine::Text* countText, engine::Image* weaponImage,
                         engine::Image* bottom, engine::Image* stMark);

    // Whether the cell of `entry` is locked: a "nameless" skin not unlocked yet.
    static bool isLocked(const ServerItem& entry);
    // The item a cell carries for `entry`: a weapon with its keys, pattern
    // index and StatTrack flag, time and truetime 0.
    static InventoryItem itemOf(const ServerItem& entry);

protected:
    void onDestroy() override;

private:
    void showEntry(const ServerItem& item);
    void bindMainButton(bool locked);
    void moveHook(std::shared_ptr<Data> data);
};
