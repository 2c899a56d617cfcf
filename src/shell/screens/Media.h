#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

#include <atomic>

// The channel bonus panel: the remote switch "Bonuses/TG" shows `bonusPanel`
// (1) or hides it (2), once per process, in the first menu that sees the
// answer; `bonusesbutton` opens the channel link.
class Media : public engine::Component {
public:
    // Written by the read's worker before `alreadyloaded` is raised.
    static inline std::atomic<int> result{0};
    static inline std::atomic<bool> alreadyloaded{false};
    static inline bool alreadychanged = false;

    engine::ObjectHandle bonusPanel;
    engine::Handle<engine::Button> bonusesbutton;

    static void describe(engine::ComponentType::Builder<Media>& type);

    // Opens the channel link (the setting "links.channel").
    void buttonclick();
    // Back to the start-of-process values (tests).
    static void resetStatics();

protected:
    void start() override;
    void update() override;
};
