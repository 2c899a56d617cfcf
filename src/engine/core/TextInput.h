#pragma once

#include <string>

namespace engine {

// A component that accepts typed text (input fields). typeText replaces
// the current content as if the player had typed it and confirmed it.
class TextInput {
public:
    virtual ~TextInput() = default;
    virtual void typeText(const std::string& text) = 0;
};

} // namespace engine
