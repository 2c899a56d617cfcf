#pragma once

// A plain class with no behaviour.
class DevTools {
public:
    DevTools() = default;
};
