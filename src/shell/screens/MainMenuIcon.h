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
class Text;
}

// The player's profile badge on the main menu: the chosen avatar
// ("SelectedIcon" in the sheet "icons"), the nickname ("UserNickName") and
// the id ("#" and "your_id", 485189189 when never stored), shown when it
// starts and again each time it is shown, so an avatar picked in the
// settings meanwhile appears. Its button opens the registration panel.
class MainMenuIcon : public engine::Component {
public:
    engine::Handle<engine::Image> mainIcon;
    engine::Handle<engine::Image> backIcon;
    engine::Handle<engine::Text> nickname;
    engine::Handle<engine::Text> id;
    engine::Handle<engine::Button> showRegPanel;
    engine::ObjectHandle registerpanel;
    engine::ObjectHandle innerregisterpanel;

    static constexpr int kDefaultId = 485189189;

    static void describe(engine::ComponentType::Builder<MainMenuIcon>& type);

    // Shows the stored avatar, nickname and id. An avatar index outside the
    // sheet leaves both images as they were.
    void checkIcon();
    // Activates `registerpanel` and plays "ShowAnimation" on the animator of
    // `innerregisterpanel`. Without a panel it logs a warning and does
    // nothing; without an inner panel or animator the panel opens unanimated.
    void showRegPanelFOON();

protected:
    void onEnable() override;
    void start() override;

private:
    std::vector<std::shared_ptr<engine::Sprite>> icons;
    bool started_ = false;
};
