/*
 * Switches between two layouts, either with a pair of simultaneous moves or at once.
 * SwitchToMenu() compares the layouts' priorities to choose the side, then hands the work to a
 * tween sequence whose callbacks hide the old layout and end the switch. The shared flag
 * `isSwitching` turns further requests away until the sequence is killed, so each path that raises
 * it must also lower it.
 */
#include "shell/screens/MenuController.h"

#include "engine/anim/Sequence.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

// The width of the object's rectangle in its parent's local units; falls back
// to the object's own width at the top of the hierarchy.
float parentWidth(engine::GameObject& object)
{
    auto& rect = engine::RectTransform::of(object);
    if (engine::RectTransform* parent = rect.parentRect())
        return parent->size().x;
    return rect.size().x;
}

} // namespace

void MenuController::describe(engine::ComponentType::Builder<MenuController>& type)
{
    type.field("layoutPriorities", &MenuController::layoutPriorities)
        .field("duration", &MenuController::duration)
        .field("startLayoutName", &MenuController::startLayoutName)
        .field("inventoryPanel", &MenuController::inventoryPanel)
        .field("shopPanel", &MenuController::shopPanel);
}

void MenuController::awake()
{
    current = handleAs<MenuController>();
}

void MenuController::onDestroy()
{
    // A slide whose layouts go with the scene never completes; the next menu
    // scene's tab bars must still take taps.
    if (slide_ && slide_->isActive())
        slide_->kill(false);
    // Tested again because the kill callback resets `slide_` itself; this covers a sequence that
    // is still held.
    if (slide_)
        endSlide();
    // Cleared only while it still points here, so a controller that registered later keeps its
    // place.
    if (current.get() == this)
        current = nullptr;
}

void MenuController::warnNoController()
{
    engine::Log::warning("MenuController: no menu controller is loaded; the layout switch is ignored");
}

int MenuController::GetPriority(const std::string& layoutName) const
{
    for (const LayoutPriority& entry : layoutPriorities)
        if (entry.layoutName == layoutName)
            return entry.priority;
    engine::Log::warning("Пріоритет для " + layoutName + " не знайдено, повертаю 0");
    return 0;
}

void MenuController::SwitchToMenu(const engine::ObjectHandle& oldLayout, const engine::ObjectHandle& newLayoutName,
                                  float slideSeconds)
{
    // Two empty handles also compare equal, so such a call ends here without a log line.
    if (isSwitching || oldLayout.get() == newLayoutName.get())
        return;
    engine::GameObject* from = oldLayout.get();
    // Handled before the flag is raised, because SwitchToMenuInstant() returns at once while
    // `isSwitching` is set.
    if (!from) {
        SwitchToMenuInstant(newLayoutName);
        return;
    }
    isSwitching = true;
    engine::GameObject* to = newLayoutName.get();
    if (!to) {
        engine::Log::error("Не знайдено layout з імʼям: ");
        isSwitching = false;
        return;
    }
    const int a = GetPriority(from->name());
    const int b = GetPriority(to->name());

    if (auto* group = from->getComponent<engine::LayoutGroup>())
        group->rebuild();
    const float w = engine::RectTransform::of(*from).size().x;
    const float enter = parentWidth(*to);
    // Going from priority 1 to 2 enters from the right, from 2 to 1 from the left. Two names
    // without an entry both get 0 and enter from the right.
    const bool fromLeft = b < a;
    // Placed outside before it is activated, so it does not show at its former position. With both
    // widths 1080 and a rising priority, the new layout starts at x = 1080 and the old one ends at
    // -1080.
    to->transform().setLocalPosition({fromLeft ? -enter : enter, 0.0f, 0.0f});
    const glm::vec3 leaveTo{fromLeft ? w : -w, 0.0f, 0.0f};

    to->setActive(true);
    if (slide_ && slide_->isActive())
        slide_->kill(false);
    slide_ = engine::Tweens::sequence();
    slide_->append(engine::Tweens::localMove(*from, leaveTo, slideSeconds));
    slide_->join(engine::Tweens::localMove(*to, glm::vec3(0.0f), slideSeconds));
    auto self = handleAs<MenuController>();
    engine::ObjectHandle leaving = oldLayout;
    // Hiding belongs to completion and lowering the flag to the kill, so a slide cut short leaves
    // the old layout active but still frees the switch. The callbacks hold handles because the
    // objects may be gone by then.
    slide_->onComplete([leaving] {
        if (engine::GameObject* layout = leaving.get())
            layout->setActive(false);
    });
    slide_->onKill([self] {
        isSwitching = false;
        if (MenuController* menu = self.get())
            menu->slide_.reset();
    });
}

void MenuController::endSlide()
{
    isSwitching = false;
    slide_.reset();
}

void MenuController::SwitchToMenuInstant(const engine::ObjectHandle& newLayoutName)
{
    engine::GameObject* layout = newLayoutName.get();
    if (isSwitching || !layout)
        return;
    // While the flag is up, a switch requested from within setActive() is ignored.
    isSwitching = true;
    layout->transform().setLocalPosition(glm::vec3(0.0f));
    layout->setActive(true);
    isSwitching = false;
}
