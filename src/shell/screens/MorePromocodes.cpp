/*
 * Shows a panel and binds its button once a remote switch has answered true. start() lowers the
 * static flags and calls loadINFO(), whose callback stores the answer on a worker thread; update()
 * polls the flags and touches the scene from the frame loop.
 */
#include "shell/screens/MorePromocodes.h"

#include "engine/core/GameObject.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "shell/screens/RemoteSwitches.h"
#include "shell/screens/SwitchText.h"

void MorePromocodes::describe(engine::ComponentType::Builder<MorePromocodes>& type)
{
    type.field("morePanel", &MorePromocodes::morePanel)
        .method("click", &MorePromocodes::click)
        .method("loadINFO", &MorePromocodes::loadINFO);
}

void MorePromocodes::start()
{
    // Lowered before loadINFO(), which would otherwise return at once on a flag left by an earlier
    // menu. `canShow` may keep its old value, since update() ignores it while the other two are
    // down.
    wasChecked.store(false, std::memory_order_release);
    canChange.store(false, std::memory_order_release);
    loadINFO();
}

void MorePromocodes::loadINFO()
{
    if (wasChecked.load(std::memory_order_acquire))
        return;
    RemoteSwitches::read("Bonuses/CanShowMorePromoPanel", RemoteSwitches::Thread::Worker, *this,
                         [](const RemoteSwitches::Answer& answer) {
                             if (!answer.exists)
                                 return;
                             std::optional<bool> value = SwitchText::boolean(answer.text);
                             // Text that is not a boolean leaves the flags down, so a later
                             // loadINFO() call reads again.
                             if (!value)
                                 return;
                             // Stored first, so that update() cannot pair the raised flags with
                             // the answer of an earlier read.
                             canShow.store(*value, std::memory_order_release);
                             wasChecked.store(true, std::memory_order_release);
                             canChange.store(true, std::memory_order_release);
                         });
}

void MorePromocodes::update()
{
    if (!canChange.load(std::memory_order_acquire) || !wasChecked.load(std::memory_order_acquire) ||
        !canShow.load(std::memory_order_acquire))
        return;
    if (engine::GameObject* panel = morePanel.get()) {
        panel->setActive(true);
        if (auto* button = panel->getComponent<engine::Button>()) {
            auto self = handleAs<MorePromocodes>();
            button->onClick.addListener([self] {
                if (MorePromocodes* more = self.get())
                    more->click();
            });
        }
    }
    // Lowering this makes the block run once per answer; otherwise each frame would add another
    // click listener.
    canChange.store(false, std::memory_order_release);
}

void MorePromocodes::click() { engine::LinkOpener::openURL(engine::Settings::get("links.channel")); }

void MorePromocodes::resetStatics()
{
    wasChecked = false;
    canShow = false;
    canChange = false;
}
