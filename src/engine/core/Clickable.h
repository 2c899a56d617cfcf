#pragma once

namespace engine {

// A component that reacts to a click (the interface toolkit's buttons and
// toggles). click() presses it directly, skipping the hit test; a player's
// tap, and a scenario's click, reach it only through the event system.
class Clickable {
public:
    virtual ~Clickable() = default;
    virtual void click() = 0;
};

} // namespace engine
