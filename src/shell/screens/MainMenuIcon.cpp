/*
 * Fills a profile badge from stored preferences and opens a registration panel from the badge's
 * button. start() loads the avatar sprites, does the first fill and binds the button; later
 * enables only refill it. Both paths go through checkIcon(), which reads the preferences anew on
 * each call, so only the sprites are kept between calls.
 */
#include "shell/screens/MainMenuIcon.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void MainMenuIcon::describe(engine::ComponentType::Builder<MainMenuIcon>& type)
{
    type.field("mainIcon", &MainMenuIcon::mainIcon)
        .field("backIcon", &MainMenuIcon::backIcon)
        .field("nickname", &MainMenuIcon::nickname)
        .field("id", &MainMenuIcon::id)
        .field("showRegPanel", &MainMenuIcon::showRegPanel)
        .field("registerpanel", &MainMenuIcon::registerpanel)
        .field("innerregisterpanel", &MainMenuIcon::innerregisterpanel)
        .method("checkIcon", &MainMenuIcon::checkIcon)
        .method("showRegPanelFOON", &MainMenuIcon::showRegPanelFOON);
}

void MainMenuIcon::onEnable()
{
    // An enable that comes before start() is skipped: `icons` is still empty then, and start()
    // does the first fill itself.
    if (started_)
        checkIcon();
}

void MainMenuIcon::start()
{
    started_ = true;
    icons = engine::SpriteLibrary::loadSheet("icons");
    checkIcon();
    if (engine::Button* button = showRegPanel.get())
        button->onClick.addListener(*this, [this] { showRegPanelFOON(); });
}

void MainMenuIcon::checkIcon()
{
    auto& prefs = engine::Preferences::instance();
    const int selected = prefs.getInt("SelectedIcon", 0);
    // The sign is tested before the cast to an unsigned type. With 10 sprites, 0 to 9 pass while
    // -1 and 10 do not; an empty sheet lets no index through.
    if (selected >= 0 && static_cast<std::size_t>(selected) < icons.size()) {
        const auto& sprite = icons[static_cast<std::size_t>(selected)];
        if (engine::Image* image = mainIcon.get())
            image->setSprite(sprite);
        if (engine::Image* image = backIcon.get())
            image->setSprite(sprite);
    }
    // The texts are set outside the range check, so a bad avatar index does not hold back the
    // nickname or the id.
    if (engine::Text* text = nickname.get())
        text->text = prefs.getString("UserNickName", "");
    if (engine::Text* text = id.get())
        text->text = "#" + std::to_string(prefs.getInt("your_id", kDefaultId));
}

void MainMenuIcon::showRegPanelFOON()
{
    engine::GameObject* panel = registerpanel.get();
    if (!panel) {
        engine::Log::warning("MainMenuIcon on " + gameObject().path() + ": no registration panel to open");
        return;
    }
    panel->setActive(true);
    if (engine::GameObject* inner = innerregisterpanel.get())
        if (auto* animator = inner->getComponent<engine::Animator>())
            animator->Play("ShowAnimation");
}
