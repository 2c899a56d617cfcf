/*
 * Tests two helpers of the item grid: CellViewsHolder, which looks up the parts of a cell by their
 * paths, and InventoryItemComparer, which orders the items. The holder tests build a small object
 * tree by hand, call CollectViews on its root and compare what was found with the components that
 * were added.
 */
#include "support/ScreensTest.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "inventory/screens/CellViewsHolder.h"
#include "inventory/screens/InventoryItemComparer.h"
#include "items/InventoryItem.h"

#include <algorithm>
#include <string>
#include <vector>

class CellViewsHolderTest : public ScreensTest {
protected:
    // The object at `path` under `root`, made with its parents when missing.
    engine::GameObject* at(engine::GameObject* root, const std::string& path)
    {
        engine::GameObject* parent = root;
        size_t start = 0;
        // Takes one name per round: "Image/st" gives "Image" from 0 to 5, then "st" from 6 to 8,
        // and start becomes 9, which is past the length of 8 and ends the loop.
        while (start <= path.size()) {
            // After the last slash find returns npos; the minimum turns that into the end of the
            // path.
            const size_t slash = std::min(path.find('/', start), path.size());
            const std::string name = path.substr(start, slash - start);
            engine::GameObject* child = parent->find(name);
            // An object that exists is used again, so paths with the same beginning share their
            // parents instead of getting twins of them.
            parent = child ? child : element(name, parent);
            start = slash + 1;
        }
        return parent;
    }
};

TEST_F(CellViewsHolderTest, EachViewIsFoundAtItsChildPath)
{
    engine::GameObject* cell = element("Cell");
    // Built in reverse so that no view is found by its place among siblings.
    engine::Text* count = at(cell, "Image/priceBottom/count")->addComponent<engine::Text>();
    engine::Text* price = at(cell, "Image/priceBottom/priceText")->addComponent<engine::Text>();
    engine::Image* st = at(cell, "Image/st")->addComponent<engine::Image>();
    engine::Button* button = at(cell, "Image/mainButton")->addComponent<engine::Button>();
    engine::Text* item = at(cell, "Image/objectItem")->addComponent<engine::Text>();
    engine::Image* bottom = at(cell, "Image/bottom")->addComponent<engine::Image>();
    engine::Text* name = at(cell, "Image/bottom/gunName")->addComponent<engine::Text>();
    engine::Image* shadow = at(cell, "Image/weaponShadow")->addComponent<engine::Image>();
    engine::Image* weapon = at(cell, "Image/weaponImage")->addComponent<engine::Image>();

    CellViewsHolder holder;
    holder.CollectViews(*cell);
    // The holder keeps the cell itself as root, while the other views lie below "Image".
    EXPECT_EQ(holder.root.get(), cell);
    EXPECT_EQ(holder.weaponImage.get(), weapon);
    EXPECT_EQ(holder.weaponShadow.get(), shadow);
    EXPECT_EQ(holder.bottom.get(), bottom);
    EXPECT_EQ(holder.gunname.get(), name);
    EXPECT_EQ(holder.titleText.get(), item);
    EXPECT_EQ(holder.mainButton.get(), button);
    EXPECT_EQ(holder.st.get(), st);
    EXPECT_EQ(holder.skin_price.get(), price);
    EXPECT_EQ(holder.count_text.get(), count);
}

TEST_F(CellViewsHolderTest, AMissingChildLeavesOnlyItsViewEmpty)
{
    engine::GameObject* cell = element("Cell");
    engine::Text* name = at(cell, "Image/bottom/gunName")->addComponent<engine::Text>();
    at(cell, "Image/st"); // present, but without its image
    CellViewsHolder holder;
    holder.CollectViews(*cell);
    EXPECT_EQ(holder.gunname.get(), name);
    // An object without the component counts the same as no object: the view stays empty and the
    // search goes on.
    EXPECT_FALSE(holder.st);
    EXPECT_FALSE(holder.weaponImage);
    EXPECT_FALSE(holder.count_text);
}

TEST(InventoryItemComparerTest, ContainersComeFirstThenTheNewer)
{
    auto item = [](bool isCase, bool isBox, bool isPack, int64_t truetime) {
        InventoryItem made;
        made.isitcase = isCase;
        made.isitbox = isBox;
        made.isitsitckerpack = isPack;
        made.truetime = truetime;
        // Both times are set alike, so the expected order does not depend on which of them is
        // compared.
        made.time = truetime;
        return made;
    };
    // A sticker pack is no container here.
    std::vector<InventoryItem> items{item(false, false, false, 9), item(false, false, true, 8),
                                     item(true, false, false, 1),  item(false, true, false, 5),
                                     item(false, false, false, 3)};
    std::sort(items.begin(), items.end(), InventoryItemComparer());
    std::vector<int64_t> order;
    for (const InventoryItem& entry : items)
        order.push_back(entry.truetime);
    // The box with 5 and the case with 1 lead although 9 and 8 are newer; the sticker pack with 8
    // takes its place among the plain items.
    EXPECT_EQ(order, (std::vector<int64_t>{5, 1, 9, 8, 3}));
    // An item must be equal to itself, since std::sort needs an order in which nothing comes
    // before itself.
    EXPECT_EQ(InventoryItemComparer().Compare(items[0], items[0]), 0);
}
