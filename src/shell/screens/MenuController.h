#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "handover/MenuController.h"
#include "shell/screens/LayoutPriority.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sequence;
}

// Slides between two sibling layouts of the main menu (the tabs of the
// inventory and shop tab bars). The new layout enters from the right when
// its priority is at least the old one's, from the left otherwise; the
// hand-over flag `isSwitching` is raised for the length of a slide.
class MenuController : public engine::Component, public handover::MenuController {
public:
    std::vector<LayoutPriority> layoutPriorities;
    // Held for the scene; the switch takes its duration from its caller.
    float duration = 0.2f;
    std::string startLayoutName = "PlayMainLayout";
    engine::ObjectHandle inventoryPanel;
    engine::ObjectHandle shopPanel;

    // The controller of the menu scene now loaded; the hand-over slots call it.
    static inline engine::Handle<MenuController> current;

    static void describe(engine::ComponentType::Builder<MenuController>& type);

    // Slides from `oldLayout` to `newLayoutName` in `duration` seconds.
    // Nothing happens while a slide runs or when both are the same object;
    // with no old layout the switch is instant; a missing new layout is
    // logged and switches nothing.
    void SwitchToMenu(const engine::ObjectHandle& oldLayout, const engine::ObjectHandle& newLayoutName,
                      float duration);
    // Puts the layout at the origin and shows it, leaving the shown one as
    // it is; nothing happens while a slide runs or for a missing layout.
    void SwitchToMenuInstant(const engine::ObjectHandle& newLayoutName);
    // The priority of the first entry named exactly `layoutName`; 0, with a
    // warning, when there is none.
    int GetPriority(const std::string& layoutName) const;

    // Logs that a layout switch was asked for with no menu controller loaded.
    static void warnNoController();

protected:
    void awake() override;
    void onDestroy() override;

private:
    void endSlide();

    std::shared_ptr<engine::Sequence> slide_;
};
