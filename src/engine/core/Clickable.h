#pragma once

namespace engine {

// A component that reacts to a click (the interface toolkit's buttons and
// toggles). The headless runner clicks an object by calling click() on
// every active and enabled Clickable component of it, behind the exception
// barrier.
class Clickable {
public:
    virtual ~Clickable() = default;
    virtual void click() = 0;
};

} // namespace engine
