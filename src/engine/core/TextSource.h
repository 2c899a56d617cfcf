#pragma once

#include <string>

namespace engine {

// A component that shows a text (labels, input fields); the headless runner
// reads it to check what the player would see.
class TextSource {
public:
    virtual ~TextSource() = default;
    virtual std::string displayedText() const = 0;
};

} // namespace engine
