/*
 * Lays children out in equal cells, row by row. arrange gets the number of columns from
 * columnCount, turns each child's index into a column and a row, and leaves padding and anchoring
 * to place in the base class.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::describe(ComponentType::Builder<GridLayoutGroup>& type)
{
    describePadding(type);
    type.field("cellSize", &GridLayoutGroup::cellSize)
        .field("spacing", &GridLayoutGroup::spacing)
        .field("constraint", &GridLayoutGroup::constraint)
        .field("constraintCount", &GridLayoutGroup::constraintCount);
}

int GridLayoutGroup::columnCount(int childCount, float width) const
{
    const int count = std::max(1, constraintCount);
    switch (constraint) {
    case Constraint::FixedColumnCount:
        return count;
    case Constraint::FixedRowCount:
        // Rounds up so that the children need at most count rows: 7 children in 3 rows give (7 +
        // 2) / 3 = 3 columns.
        return std::max(1, (childCount + count - 1) / count);
    case Constraint::Flexible:
        break;
    }
    const float step = cellSize.x + spacing.x;
    if (step <= 0.0f)
        return 1;
    // The last column has no spacing after it, so one spacing is added before dividing: width 320
    // with cells of 100 and spacing 10 gives 330 / 110 = 3.
    return std::max(1, static_cast<int>(std::floor((width + spacing.x) / step)));
}

void GridLayoutGroup::arrange(const std::vector<RectTransform*>& children, glm::vec2 area)
{
    const int columns = columnCount(static_cast<int>(children.size()), area.x);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        place(*children[i], {column * (cellSize.x + spacing.x), row * (cellSize.y + spacing.y)}, cellSize);
    }
}

} // namespace engine
