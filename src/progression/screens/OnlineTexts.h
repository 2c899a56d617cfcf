#pragma once

#include "engine/core/Handle.h"

#include <string>

namespace engine {
class Text;
}

// The messages of the online screens, from the localization table
// online.json. A "language" preference other than 0, 1 or 2 leaves the text
// as it was, as every message of these screens does.
class OnlineTexts {
public:
    // Sets `target` to the text of `key`, with "{0}" and "{1}" replaced by
    // `first` and `second` when given. A missing target does nothing.
    static void show(const engine::Handle<engine::Text>& target, const std::string& key, const std::string& first = "",
                     const std::string& second = "");
};
