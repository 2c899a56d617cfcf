/*
 * Lets a tapped avatar become the stored and displayed icon. start() loads the sheet, hooks up the
 * button and shows the stored choice, while selectIcon() stores and shows this component's own
 * position; both draw through show().
 */
#include "shell/screens/IconSelector.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "items/ui/SystemSounds.h"

void IconSelector::describe(engine::ComponentType::Builder<IconSelector>& type)
{
    type.field("position", &IconSelector::position)
        .field("mainIcon", &IconSelector::mainIcon)
        .method("selectIcon", &IconSelector::selectIcon);
}

void IconSelector::start()
{
    if (icons.empty())
        icons = engine::SpriteLibrary::loadSheet("icons");
    if (auto* button = gameObject().getComponent<engine::Button>()) {
        mainButton = button->handleAs<engine::Button>();
        button->onClick.replaceListener(*this, [this] { selectIcon(); });
    }
    // Uses the stored index and not `position`, so pickers that share one mainIcon agree on the
    // picture whatever order they start in.
    show(engine::Preferences::instance().getInt("SelectedIcon", 0));
}

void IconSelector::selectIcon()
{
    engine::Preferences::instance().setInt("SelectedIcon", position);
    show(position);
    SystemSounds::play();
}

void IconSelector::show(int index)
{
    engine::Image* image = mainIcon.get();
    // The sign is tested before the cast, which would turn -1 into a huge index. With 12 sprites,
    // 0 to 11 pass.
    if (image && index >= 0 && static_cast<std::size_t>(index) < icons.size())
        image->setSprite(icons[static_cast<std::size_t>(index)]);
}
