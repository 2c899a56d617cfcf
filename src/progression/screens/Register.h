#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class Button;
class Image;
class InputField;
class Text;
}

// The nickname panel. It stays open until a nickname was saved; the first
// save also pays the starting balances. Until then every start presets the
// interface language from the system language. Nicknames are cleaned by
// Nickname::clean and shown as plain text.
class Register : public engine::Component {
public:
    // The panel; a Button on it is its background.
    engine::ObjectHandle registerpanel;
    engine::Handle<engine::InputField> input;
    // The text of the typed nickname.
    engine::Handle<engine::Text> nickname;
    engine::Handle<engine::Button> save;
    // Set by the menu scene; a missing one is skipped.
    engine::Handle<engine::Text> mainnickname;
    engine::Handle<engine::Image> mainIcon;
    engine::Handle<engine::Image> backIcon;

    static constexpr int kStartingGold = 300;
    static constexpr int kStartingCoins = 100;

    static void describe(engine::ComponentType::Builder<Register>& type);

    // Saves the typed nickname when it is not empty after cleaning: a new
    // "your_id", the nickname shown in the menu, the panel closed, the avatar
    // shown, and the starting balances on the first save. Plays the click
    // sound in every case.
    void saveall();
    // A tap on the background: closes the panel once a nickname is stored.
    void cancel();
    // Deletes every item of the inventory store.
    void clearAll();
    // While the first-launch grant is unpaid, sets "language" from the system
    // language: Russian 1, Ukrainian 2, else 0.
    static void checkLanguageOnFirstLaunch();
    static void giveValuteonFirstLaunch();

protected:
    void start() override;

private:
    std::string typed() const;
    void showAvatar() const;
};
