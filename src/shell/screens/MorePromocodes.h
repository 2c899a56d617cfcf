#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <atomic>

// The "more promo codes" panel: shown, with its button opening the channel
// link, when the remote switch "Bonuses/CanShowMorePromoPanel" is true; read
// at every start of the menu. False leaves the panel as the scene has it.
class MorePromocodes : public engine::Component {
public:
    // Written by the read's worker: `canShow` before the two flags.
    static inline std::atomic<bool> wasChecked{false};
    static inline std::atomic<bool> canShow{false};
    static inline std::atomic<bool> canChange{false};

    engine::ObjectHandle morePanel;

    static void describe(engine::ComponentType::Builder<MorePromocodes>& type);

    // Opens the channel link.
    void click();
    // Reads the switch unless it was read since this component started.
    void loadINFO();
    // Back to the start-of-process values (tests).
    static void resetStatics();

protected:
    void start() override;
    void update() override;
};
