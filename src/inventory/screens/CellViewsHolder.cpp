/*
 * Looks up a cell's views by fixed paths below its root and stores them as handles that the grid
 * code reads later. The path table and the lookup are tied together by position, not by the field
 * names in the table.
 */
#include "inventory/screens/CellViewsHolder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

template <typename T>
engine::Handle<T> viewAt(engine::GameObject& root, std::string_view path)
{
    engine::GameObject* child = root.find(path);
    return engine::Handle<T>(child ? child->getComponent<T>() : nullptr);
}

} // namespace

// CollectViews picks entries by number, so the order is part of the contract: entry 3 must stay
// the gunname path and entry 6 the st path. A moved entry would be searched for another view's
// component.
const std::array<CellViewsHolder::ChildPath, 9> CellViewsHolder::kChildPaths{{
    {"weaponImage", "Image/weaponImage"},
    {"weaponShadow", "Image/weaponShadow"},
    {"bottom", "Image/bottom"},
    {"gunname", "Image/bottom/gunName"},
    {"titleText", "Image/objectItem"},
    {"mainButton", "Image/mainButton"},
    {"st", "Image/st"},
    {"skin_price", "Image/priceBottom/priceText"},
    {"count_text", "Image/priceBottom/count"},
}};

// Without a live root nothing is looked up and the handles keep their earlier values.
void CellViewsHolder::CollectViews()
{
    if (engine::GameObject* rootObject = root.get())
        CollectViews(*rootObject);
}

void CellViewsHolder::CollectViews(engine::GameObject& rootObject)
{
    root = engine::ObjectHandle(rootObject);
    weaponImage = viewAt<engine::Image>(rootObject, kChildPaths[0].path);
    weaponShadow = viewAt<engine::Image>(rootObject, kChildPaths[1].path);
    bottom = viewAt<engine::Image>(rootObject, kChildPaths[2].path);
    gunname = viewAt<engine::Text>(rootObject, kChildPaths[3].path);
    titleText = viewAt<engine::Text>(rootObject, kChildPaths[4].path);
    mainButton = viewAt<engine::Button>(rootObject, kChildPaths[5].path);
    st = viewAt<engine::Image>(rootObject, kChildPaths[6].path);
    skin_price = viewAt<engine::Text>(rootObject, kChildPaths[7].path);
    count_text = viewAt<engine::Text>(rootObject, kChildPaths[8].path);
}
