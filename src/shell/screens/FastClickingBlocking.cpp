/*
 * Raises a flag shared by all instances on a click and lowers it from a coroutine. clickCoroutine
 * is nonzero while this component has a block of its own running, which is how endBlock() knows
 * whether there is one to end.
 */
#include "shell/screens/FastClickingBlocking.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void FastClickingBlocking::describe(engine::ComponentType::Builder<FastClickingBlocking>& type)
{
    type.method("HandleButtonClick", &FastClickingBlocking::HandleButtonClick);
}

void FastClickingBlocking::start()
{
    isFastClickingOn = false;
    if (auto* button = gameObject().getComponent<engine::Button>()) {
        auto self = handleAs<FastClickingBlocking>();
        button->onClick.addListener([self] {
            if (FastClickingBlocking* blocker = self.get())
                blocker->HandleButtonClick();
        });
    }
}

void FastClickingBlocking::HandleButtonClick()
{
    // A second click at 0.3 s moves the end to 0.8 s; left running, the first coroutine would
    // lower the flag at 0.5 s.
    if (clickCoroutine != 0)
        stopCoroutine(clickCoroutine);
    isFastClickingOn = true;
    clickCoroutine = startCoroutine(release());
}

engine::Routine FastClickingBlocking::release()
{
    co_await engine::WaitForSeconds{0.5f};
    isFastClickingOn = false;
    clickCoroutine = 0;
}

void FastClickingBlocking::endBlock()
{
    // With no block of its own, the component leaves the shared flag alone, since another instance
    // may have raised it.
    if (clickCoroutine == 0)
        return;
    stopCoroutine(clickCoroutine);
    clickCoroutine = 0;
    isFastClickingOn = false;
}

void FastClickingBlocking::onDisable() { endBlock(); }

void FastClickingBlocking::onDestroy() { endBlock(); }
