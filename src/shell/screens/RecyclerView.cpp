/*
 * Keeps a scrolling column of text rows in step with `itemList`. start() finds the scroll view,
 * measures the row prefab, appends three sample texts and builds the first rows. From then on
 * update() compares rows and list on each frame, so changing the list is enough to add or remove
 * rows. Rows are matched by their label text, which therefore acts as their key.
 */
#include "shell/screens/RecyclerView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {
engine::Text* textOf(engine::GameObject* row)
{
    return row ? row->getComponentInChildren<engine::Text>(true) : nullptr;
}
} // namespace

void RecyclerView::describe(engine::ComponentType::Builder<RecyclerView>& type)
{
    type.field("itemPrefab", &RecyclerView::itemPrefab).field("itemList", &RecyclerView::itemList);
}

void RecyclerView::start()
{
    if (auto* view = gameObject().getComponent<engine::ScrollRect>()) {
        scrollView = view->handleAs<engine::ScrollRect>();
        itemContainer = view->content;
    }
    if (engine::GameObject* prefab = itemPrefab.get())
        if (auto* rect = prefab->getComponent<engine::RectTransform>())
            itemHeight = rect->size().y;
    for (const char* sample : {"1234", "12345", "123456"})
        itemList.emplace_back(sample);
    for (const std::string& text : itemList)
        addRow(text);
}

void RecyclerView::addRow(const std::string& text)
{
    engine::GameObject* prefab = itemPrefab.get();
    engine::RectTransform* container = itemContainer.get();
    if (!prefab || !container)
        return;
    engine::GameObject* row = engine::GameObject::instantiate(*prefab, &container->gameObject());
    row->setActive(true);
    if (engine::Text* label = textOf(row))
        label->text = text;
    itemObjects.push_back(row->handle());
}

std::string RecyclerView::rowText(std::size_t row) const
{
    // A row out of range, a destroyed row and one without a label all read as empty text.
    const engine::Text* label = row < itemObjects.size() ? textOf(itemObjects[row].get()) : nullptr;
    return label ? label->text : std::string();
}

void RecyclerView::update()
{
    // Goes backwards because erasing shifts the later entries down: removing row 2 of 5 moves only
    // rows 3 and 4, which were already visited.
    for (std::size_t i = itemObjects.size(); i-- > 0;) {
        const std::string text = rowText(i);
        if (std::find(itemList.begin(), itemList.end(), text) == itemList.end()) {
            if (engine::GameObject* row = itemObjects[i].get())
                engine::Object::destroy(row);
            itemObjects.erase(itemObjects.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (const std::string& text : itemList) {
        bool shown = false;
        // One row with the text satisfies all equal entries of the list. A missing text gets its
        // row at the end, whatever its place in the list.
        for (std::size_t i = 0; i < itemObjects.size() && !shown; ++i)
            shown = rowText(i) == text;
        if (!shown)
            addRow(text);
    }
    const int rows = static_cast<int>(itemObjects.size());
    // Three rows of height 40 make the container 120 high; spacing is not counted.
    if (engine::RectTransform* container = itemContainer.get())
        container->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, itemHeight * rows);
    engine::ScrollRect* view = scrollView.get();
    if (!view || currentItemIndex < 0 || currentItemIndex >= rows)
        return;
    // With 5 rows, index 0 gives 1, index 1 gives 0.75 and index 4 gives 0. A single row is
    // handled apart, as rows - 1 would divide by zero.
    const float position =
        rows == 1 ? 1.0f
                  : 1.0f - std::min(1.0f, std::max(0.0f, static_cast<float>(currentItemIndex) /
                                                             static_cast<float>(rows - 1)));
    // Set on each frame while the index is valid, keeping the horizontal position as it is.
    view->setNormalizedPosition({view->normalizedPosition().x, position});
}

void RecyclerView::ScrollToItem(int index)
{
    // Only records the target; the next update() moves the view. An index outside the present rows
    // keeps the former target.
    if (index >= 0 && index < static_cast<int>(itemObjects.size()))
        currentItemIndex = index;
}
