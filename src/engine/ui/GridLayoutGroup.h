#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of cellSize, `spacing` apart, filling rows left to
// right from the top. The number of columns is constraintCount with
// FixedColumnCount, follows from constraintCount rows with FixedRowCount,
// and is as many as fit the width (at least one) with Flexible.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    static void describe(ComponentType::Builder<GridLayoutGroup>& type);

    // The columns used for `childCount` children in a padded width `width`.
    int columnCount(int childCount, float width) const;

protected:
    void arrange(const std::vector<RectTransform*>& children, glm::vec2 area) override;
};

} // namespace engine
