#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/BaseViewsHolder.h"

#include <array>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}

// The views of one cell of the older adapter grids, found under the cell's
// root object by fixed child paths. Holds handles only, so a holder kept
// across frames reads as empty once its cell is gone.
class CellViewsHolder : public engine::BaseViewsHolder {
public:
    engine::Handle<engine::Text> gunname;
    engine::Handle<engine::Text> skin_price;
    engine::Handle<engine::Text> count_text;
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Image> weaponImage;
    engine::Handle<engine::Image> weaponShadow;
    engine::Handle<engine::Image> bottom;
    engine::Handle<engine::Image> st;
    engine::Handle<engine::Button> mainButton;

    // The child path of each view under the root, in field order.
    struct ChildPath {
        std::string_view field;
        std::string_view path;
    };
    static const std::array<ChildPath, 9> kChildPaths;

    // Sets `root` and finds every view under it; a missing child or one
    // without the view's component leaves that handle empty.
    void CollectViews(engine::GameObject& rootObject);
    // The same under the holder's root, as the grid adapter calls it.
    void CollectViews() override;
};
