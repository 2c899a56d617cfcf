#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

namespace engine {
class RectTransform;
class ScrollRect;
}

// A simple self-filling list of text rows in the scroll view on its own
// object: one copy of `itemPrefab` per string of `itemList`, kept in step
// with the list every frame, the content as tall as the rows, and the view
// scrolled to the row chosen with ScrollToItem.
class RecyclerView : public engine::Component {
public:
    engine::ObjectHandle itemPrefab;
    std::vector<std::string> itemList;

    static void describe(engine::ComponentType::Builder<RecyclerView>& type);

    // Chooses the row to scroll to; an index outside the rows is ignored.
    void ScrollToItem(int index);

    int currentIndex() const { return currentItemIndex; }
    std::size_t rowCount() const { return itemObjects.size(); }
    // The text a row shows, or "" for a row without a text.
    std::string rowText(std::size_t row) const;

protected:
    void start() override;
    void update() override;

private:
    void addRow(const std::string& text);

    std::vector<engine::ObjectHandle> itemObjects;
    engine::Handle<engine::ScrollRect> scrollView;
    engine::Handle<engine::RectTransform> itemContainer;
    float itemHeight = 0.0f;
    int currentItemIndex = -1;
};
