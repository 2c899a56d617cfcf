#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
class Sprite;
}

// One avatar of the settings layout's picker, on a button: a tap stores
// `position` (its index in the sprite sheet "icons") as the int preference
// "SelectedIcon" and shows that avatar in `mainIcon`.
class IconSelector : public engine::Component {
public:
    int position = 0;
    engine::Handle<engine::Image> mainIcon;

    static void describe(engine::ComponentType::Builder<IconSelector>& type);

    // Stores `position` as "SelectedIcon", shows that avatar in `mainIcon`
    // and plays the interface click. A position outside the sheet is still
    // stored, and leaves the image as it was.
    void selectIcon();

protected:
    void start() override;

private:
    void show(int index);

    engine::Handle<engine::Button> mainButton;
    std::vector<std::shared_ptr<engine::Sprite>> icons;
};
