/*
 * Runs the nickname panel from the first look at the stored name to the saved one. At start the
 * stored "UserNickName" decides whether the panel opens, and the buttons are wired to saveall and
 * cancel. A save passes the typed text through Nickname::clean, stores it, then updates the menu's
 * text and avatar images. Two preferences steer the flow: "UserNickName" tells whether the panel
 * may close, and "is_it_first_time_loading" stays 0 until the starting balances are paid, which
 * also ends the language preset.
 */
#include "progression/screens/Register.h"

#include "handover/MainMenuRecyclerGrid.h"
#include "items/ui/SystemSounds.h"
#include "progression/GoldTracker.h"
#include "progression/Money.h"
#include "progression/Nickname.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/RandomSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "store/SaveFile.h"

void Register::describe(engine::ComponentType::Builder<Register>& type)
{
    type.field("registerpanel", &Register::registerpanel);
    type.field("input", &Register::input);
    type.field("nickname", &Register::nickname);
    type.field("save", &Register::save);
    type.field("mainnickname", &Register::mainnickname);
    type.field("mainIcon", &Register::mainIcon);
    type.field("backIcon", &Register::backIcon);
    type.method("saveall", &Register::saveall);
    type.method("cancel", &Register::cancel);
    type.method("clearAll", &Register::clearAll);
}

// Fills the field with the stored name without raising its change event, so the preset does not
// count as typing.
void Register::start()
{
    engine::Preferences& preferences = engine::Preferences::instance();
    std::string stored = preferences.getString("UserNickName", "");
    if (engine::GameObject* panel = registerpanel.get()) {
        panel->setActive(stored.empty());
        if (auto* background = panel->getComponent<engine::Button>())
            background->onClick.addListener(*this, [this] { cancel(); });
    } else {
        engine::Log::warning("Register: no registerpanel");
    }
    if (engine::InputField* field = input.get()) {
        field->characterLimit = int(Nickname::kMaxCodePoints);
        field->setTextWithoutNotify(stored);
    }
    if (engine::Button* button = save.get())
        button->onClick.addListener(*this, [this] { saveall(); });
    // With rich text off, markup typed into a nickname is drawn as plain characters instead of
    // styling the menu text.
    if (engine::Text* text = mainnickname.get())
        text->supportRichText = false;
    checkLanguageOnFirstLaunch();
}

// The input field wins over the plain text object; with neither one set the result is empty, which
// saveall treats as nothing to save.
std::string Register::typed() const
{
    if (engine::InputField* field = input.get())
        return field->text();
    if (engine::Text* text = nickname.get())
        return text->text;
    return "";
}

void Register::saveall()
{
    std::string name = Nickname::clean(typed());
    // An empty cleaned name skips all the storing, so the panel stays open and an earlier nickname
    // is kept.
    if (!name.empty()) {
        engine::Preferences& preferences = engine::Preferences::instance();
        preferences.setInt("your_id", engine::RandomSource::system().range(0, 99'999'999));
        preferences.setString("UserNickName", name);
        if (engine::Text* text = mainnickname.get()) {
            text->supportRichText = false;
            text->text = name;
        } else {
            engine::Log::warning("Register: no mainnickname to show the nickname in");
        }
        if (engine::GameObject* panel = registerpanel.get())
            panel->setActive(false);
        showAvatar();
        // The flag is still 0 on the first successful save only, because the grant sets it to 1;
        // later renames therefore leave the balances alone.
        if (preferences.getInt("is_it_first_time_loading", 0) == 0)
            giveValuteonFirstLaunch();
    }
    SystemSounds::play("menuClick");
}

void Register::showAvatar() const
{
    const auto sheet = engine::SpriteLibrary::loadSheet("icons");
    int index = engine::Preferences::instance().getInt("SelectedIcon", 0);
    // Valid indexes run from 0 to size - 1: with a sheet of 10 sprites, 10 is refused. An empty or
    // unloaded sheet refuses even the default 0, and both images keep their sprites.
    if (index < 0 || size_t(index) >= sheet.size()) {
        engine::Log::warning("Register: avatar " + std::to_string(index) + " is not in the sheet icons");
        return;
    }
    for (const engine::Handle<engine::Image>& image : {mainIcon, backIcon})
        if (engine::Image* target = image.get())
            target->setSprite(sheet[size_t(index)]);
}

// Reads the stored name, not the typed one, so text that was never saved does not let the panel
// close.
void Register::cancel()
{
    bool registered = !engine::Preferences::instance().getString("UserNickName", "").empty();
    if (engine::GameObject* panel = registerpanel.get())
        panel->setActive(!registered);
}

void Register::clearAll()
{
    Orlindel::Tallybook::SaveFile& database = handover::MainMenuRecyclerGrid::getDatabase();
    std::optional<std::vector<std::string>> keys = database.GetKeys();
    // No value means the read failed, while an empty list is a valid answer that simply deletes
    // nothing. The loop walks its own list of keys, so deleting from the store does not disturb
    // it.
    if (!keys) {
        engine::Log::error("Register: the inventory's keys could not be read; nothing was deleted");
        return;
    }
    for (const std::string& key : *keys)
        database.Delete(key);
}

void Register::checkLanguageOnFirstLaunch()
{
    engine::Preferences& preferences = engine::Preferences::instance();
    // Once the flag is set, a language chosen elsewhere survives restarts; before that, each start
    // writes over it.
    if (preferences.getInt("is_it_first_time_loading", 0) != 0)
        return;
    const std::string& system = engine::Application::systemLanguage();
    preferences.setInt("language", system == "Russian" ? 1 : system == "Ukrainian" ? 2 : 0);
}

// Does not test the flag itself; saveall does so before calling. The daily gold and coin records
// get the same 300 and 100 as the balances.
void Register::giveValuteonFirstLaunch()
{
    engine::Preferences& preferences = engine::Preferences::instance();
    Money::setBalance("gold", kStartingGold);
    GoldTracker::SaveDailyRichedGold(float(kStartingGold));
    Money::setBalance("coins", kStartingCoins);
    GoldTracker::SaveDailyRichedCoins(float(kStartingCoins));
    preferences.setInt("revenge_count", 1);
    preferences.setInt("is_it_first_time_loading", 1);
    preferences.setInt("vibration", 1);
}
