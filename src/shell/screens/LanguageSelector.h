#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
}

// The three language buttons of the settings layout. A tap stores the
// language (the int preference "language": 0 English, 1 Russian,
// 2 Ukrainian) and saves the preferences at once; texts shown through
// engine::LocalizedText follow in the next frame.
class LanguageSelector : public engine::Component {
public:
    engine::Handle<engine::Button> eng;
    engine::Handle<engine::Button> ru;
    engine::Handle<engine::Button> ua;

    static void describe(engine::ComponentType::Builder<LanguageSelector>& type);

    // Stores `number` as "language" and saves the preferences to disk, shows
    // `need` chosen and the two others dimmed, and plays the interface click.
    // A null image is skipped.
    void OnButtonClicked(engine::Image* forclear, engine::Image* forclearsecond, engine::Image* need, int number);
    // Shows the stored "language" as a tap on its button would; a value other
    // than 0, 1 or 2 changes nothing. While none is stored, the language in
    // effect (the system's) is the one chosen.
    void checkCondition();

protected:
    void start() override;

private:
    void choose(int number);
};
