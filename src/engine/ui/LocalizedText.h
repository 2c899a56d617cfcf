#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace engine {

// Shows the localization text of `key` (engine::Localization) in the Text
// of its object, in the player's language: when it starts, when the key is
// set, and whenever the language changes. An empty key leaves the text as
// it is; an object without a Text shows nothing.
class LocalizedText : public Component {
public:
    std::string key;

    static void describe(ComponentType::Builder<LocalizedText>& type);

    // Sets the key and shows its text at once.
    void setKey(const std::string& newKey);
    // Shows the text of the key in the current language again.
    void localize();

protected:
    void start() override;
    void update() override;

private:
    int shownLanguage_ = -1;
};

} // namespace engine
