/*
 * Checks the settings toggles, the background music, the language buttons, the avatar picker and
 * the profile badge against the stored preferences. The fixtures build small object trees by hand
 * and wire the component fields before the first step, in which the components start and show what
 * is stored. Clicks then store and redraw at once, while the music and the localized texts follow
 * in the next frame. Toggles and music meet in the static flag
 * SettingsButtonController::wasChanged, which a toggle raises and which is down again once the
 * music has followed.
 */
#include "ShellTest.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Localization.h"
#include "engine/services/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "items/ui/SystemSounds.h"
#include "shell/screens/BGSoundScript.h"
#include "shell/screens/IconSelector.h"
#include "shell/screens/LanguageSelector.h"
#include "shell/screens/MainMenuIcon.h"
#include "shell/screens/SettingsButtonController.h"

#include <algorithm>
#include <string>

namespace {

class SettingsTest : public ShellTest {
protected:
    // wasChanged is static and would carry a change from one test into the next, so it is lowered
    // before anything is built. The sounds object gets a frame to start, and the audio record is
    // cleared last so that clicks() counts from zero.
    void SetUp() override
    {
        ShellTest::SetUp();
        SettingsButtonController::wasChanged = false;
        auto* sounds = element("Sounds");
        sounds->addComponent<engine::AudioSource>();
        sounds->addComponent<SystemSounds>();
        step();
        audio_->clear();
    }

    // A button with an image under `parent`.
    engine::Button* half(const std::string& name, engine::GameObject* parent)
    {
        auto* object = element(name, parent);
        object->addComponent<engine::Image>();
        return object->addComponent<engine::Button>();
    }
    // Nothing is shown or stored by this call alone. The controller replays its stored state when
    // it starts, so a test must set its preferences before the next step and read the halves after
    // it. The key has to be set before that step too, since it names the preference to read.
    SettingsButtonController* toggle(const std::string& key)
    {
        auto* object = element("Toggle_" + key);
        auto* controller = object->addComponent<SettingsButtonController>();
        controller->field = key;
        controller->on = half("On", object);
        controller->off = half("Off", object);
        return controller;
    }
    // The gradient and the plain white tint are both required, so a half that has its picture but
    // is still tinted dark does not pass.
    static bool chosen(const engine::Handle<engine::Button>& half)
    {
        const engine::Image* image = SettingsButtonController::imageOf(half);
        return image->sprite() && image->sprite()->resourcePath() == "reviewButGraddient" &&
               image->color == engine::Color{1, 1, 1, 1};
    }
    // A dimmed half has no sprite on purpose. The pictureMissing check separates that from a
    // picture that failed to load, which would also leave the sprite empty. The tint is black at
    // an alpha of 75/255, about 0.29.
    static bool dimmed(const engine::Handle<engine::Button>& half)
    {
        const engine::Image* image = SettingsButtonController::imageOf(half);
        return !image->sprite() && !image->pictureMissing() &&
               image->color == engine::Color{0, 0, 0, 75.0f / 255.0f};
    }
    // Counts since the last audio_->clear(), so tests clear the record before the press they want
    // to measure.
    long clicks() const
    {
        const auto played = audio_->played();
        return std::count(played.begin(), played.end(), std::string("menuClick"));
    }
    // The music object: BGSoundScript with a looping source of "music".
    engine::GameObject* musicObject(const std::string& name = "Music")
    {
        auto* object = element(name);
        object->setActive(false); // set up as a scene file would, then woken
        auto* source = object->addComponent<engine::AudioSource>();
        source->setClip(engine::AudioClip::load("music"));
        source->loop = true;
        source->playOnAwake = true;
        object->addComponent<BGSoundScript>();
        // Waking comes last, so that the clip, loop and playOnAwake are already set and the script
        // is already attached when the source becomes active.
        object->setActive(true);
        return object;
    }
};

TEST_F(SettingsTest, EachKeyStoresItsOwnEncodingAndAFreshInstallStartsWithTheDefaults)
{
    struct Case {
        const char* key;
        int storedOn;
        int storedOff;
        bool freshOn;
    };
    // Keys differ in which number means on, but in each row the fresh state is the one stored as
    // 0. For "sound" 0 is on, so a fresh install has sound; for "smoke" 0 is off, so a fresh
    // install has none. Changing an encoding would flip the meaning of values players already have
    // stored.
    const Case cases[] = {
        {"sound", 0, 1, true},
        {"music", 0, 1, true},
        {"IsFastOpeningModeActivated", 1, 0, false},
        {"smoke", 1, 0, false},
        {"vibration", 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto* controller = toggle(c.key);
        step();
        EXPECT_EQ(pref(c.key), c.freshOn ? c.storedOn : c.storedOff) << "the start writes the state again";
        EXPECT_TRUE(chosen(c.freshOn ? controller->on : controller->off));
        EXPECT_TRUE(dimmed(c.freshOn ? controller->off : controller->on));

        // Off comes before on, so rows that start off also cover pressing the half that is already
        // chosen: the stored value and the look must stay as they were.
        controller->off->click();
        EXPECT_EQ(pref(c.key), c.storedOff);
        EXPECT_TRUE(chosen(controller->off));
        EXPECT_TRUE(dimmed(controller->on));
        controller->on->click();
        EXPECT_EQ(pref(c.key), c.storedOn);
        EXPECT_TRUE(chosen(controller->on));
        EXPECT_TRUE(dimmed(controller->off));
    }
}

TEST_F(SettingsTest, AStoredStateShowsAtTheNextStart)
{
    // The same stored 1 must light opposite halves: it means on for the fast opening mode and off
    // for the music.
    engine::Preferences::instance().setInt("IsFastOpeningModeActivated", 1);
    engine::Preferences::instance().setInt("music", 1);
    auto* fast = toggle("IsFastOpeningModeActivated");
    auto* music = toggle("music");
    step();
    EXPECT_TRUE(chosen(fast->on));
    EXPECT_EQ(pref("IsFastOpeningModeActivated"), 1);
    EXPECT_TRUE(chosen(music->off));
    EXPECT_EQ(pref("music"), 1);
}

TEST_F(SettingsTest, TheClickSoundsOnlyWithSoundOnAndOncePerToggleWhenTheLayoutOpens)
{
    toggle("music");
    toggle("smoke");
    auto* sound = toggle("sound");
    step();
    EXPECT_EQ(clicks(), 3) << "each toggle replays its state once";

    audio_->clear();
    // The new setting already governs the click of the press that changes it, so switching off
    // gives 0 clicks and switching on gives 1.
    sound->off->click();
    EXPECT_EQ(clicks(), 0) << "switching sound off is silent";
    sound->on->click();
    EXPECT_EQ(clicks(), 1) << "switching sound on clicks";
}

TEST_F(SettingsTest, MusicStopsAndStartsInTheFrameAfterTheToggle)
{
    engine::GameObject* music = musicObject();
    auto* controller = toggle("music");
    // Two frames are needed here. The toggle's start replays its state and raises wasChanged, and
    // the flag has to be taken up again before the presses below can be judged on their own.
    step(2);
    auto* source = music->getComponent<engine::AudioSource>();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(SettingsButtonController::wasChanged) << "the start's replay was applied";

    controller->off->click();
    EXPECT_TRUE(SettingsButtonController::wasChanged);
    EXPECT_TRUE(source->isPlaying()) << "nothing changes before the next frame";
    step();
    EXPECT_FALSE(source->enabled());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(SettingsButtonController::wasChanged);

    // Without clearing, the "music" entry from the first start would satisfy the search below even
    // if the press started nothing.
    audio_->clear();
    controller->on->click();
    step();
    EXPECT_TRUE(source->isPlaying());
    const auto played = audio_->played();
    EXPECT_NE(std::find(played.begin(), played.end(), "music"), played.end()) << "switching on starts it again";
}

TEST_F(SettingsTest, MusicStoredOffStaysSilentAndASecondMusicObjectRemovesItself)
{
    // For this key 1 means off, so the source has to end up disabled although musicObject sets
    // playOnAwake.
    engine::Preferences::instance().setInt("music", 1);
    engine::GameObject* first = musicObject("Music");
    // This pointer must not be followed after the step, because the second object removes itself.
    // The check below looks the copy up by name instead.
    engine::GameObject* second = musicObject("Music2");
    step();
    EXPECT_EQ(BGSoundScript::Instance(), first->getComponent<BGSoundScript>());
    EXPECT_EQ(BGSoundScript::sound.get(), first);
    EXPECT_EQ(engine::GameObject::findActive("Music2"), nullptr) << "the copy is gone";
    EXPECT_FALSE(first->getComponent<engine::AudioSource>()->isPlaying());
    EXPECT_FALSE(first->getComponent<engine::AudioSource>()->enabled());
    (void)second;
}

// Reuses the button helpers and the chosen and dimmed checks, since the language buttons share the
// look of the toggle halves.
class LanguageSelectorTest : public SettingsTest {
protected:
    LanguageSelector* selector()
    {
        auto* object = element("Languages");
        auto* controller = object->addComponent<LanguageSelector>();
        controller->eng = half("eng", object);
        controller->ru = half("ru", object);
        controller->ua = half("ua", object);
        return controller;
    }
};

TEST_F(LanguageSelectorTest, UkrainianIsSavedAtOnceAndTextsFollowInTheNextFrame)
{
    engine::Preferences::instance().setInt("language", 0);
    auto* controller = selector();
    auto* label = element("Label");
    label->addComponent<engine::Text>();
    label->addComponent<engine::LocalizedText>()->key = "menuSettings";
    step();
    EXPECT_TRUE(chosen(controller->eng));
    EXPECT_EQ(label->getComponent<engine::Text>()->text, "Settings");

    audio_->clear();
    // The press itself stores the language, moves the highlight and clicks. The label is left for
    // the following step, which is why it is read only further down.
    controller->ua->click();
    EXPECT_TRUE(chosen(controller->ua));
    EXPECT_TRUE(dimmed(controller->eng));
    EXPECT_TRUE(dimmed(controller->ru));
    EXPECT_EQ(clicks(), 1);
    auto& prefs = engine::Preferences::instance();
    prefs.close(); // drops what was not on disk
    // Reopening the same file makes the reading below come from disk: had the press changed memory
    // alone, the 2 would be lost here.
    prefs.open(dataDir_ / "preferences.json");
    EXPECT_EQ(pref("language"), 2) << "written to disk by the tap itself";

    step();
    EXPECT_EQ(label->getComponent<engine::Text>()->text, "Налаштування");
}

TEST_F(LanguageSelectorTest, TheStoredLanguageIsShownAndAnUnknownOneChangesNothing)
{
    // 0, 1 and 2 stand for eng, ru and ua in the order of the buttons array. For 1, ru is chosen
    // and the other two are dimmed. 7 and -1 match no button, so the three images keep their white
    // tint, and the stored number is not corrected either.
    for (int stored : {0, 1, 2, 7, -1}) {
        SCOPED_TRACE(stored);
        engine::Preferences::instance().setInt("language", stored);
        auto* controller = selector();
        step();
        const engine::Handle<engine::Button>* buttons[] = {&controller->eng, &controller->ru, &controller->ua};
        for (int i = 0; i < 3; ++i) {
            if (i == stored)
                EXPECT_TRUE(chosen(*buttons[i]));
            else if (stored >= 0 && stored <= 2)
                EXPECT_TRUE(dimmed(*buttons[i]));
            else
                EXPECT_EQ(SettingsButtonController::imageOf(*buttons[i])->color, (engine::Color{1, 1, 1, 1}))
                    << "left as the scene draws it";
        }
        EXPECT_EQ(pref("language"), stored);
        // The selector is removed, with a frame for the removal, so that the next round finds no
        // leftover buttons from this one.
        engine::Object::destroy(&controller->gameObject());
        step();
    }
}

// Builds avatar buttons and pictures by hand and compares the results with sprites from the
// "icons" sheet.
class AvatarTest : public SettingsTest {
protected:
    engine::Image* picture(const std::string& name)
    {
        return element(name)->addComponent<engine::Image>();
    }
    // The position serves twice: a press stores it under SelectedIcon and uses it as the index
    // into the sheet. Position 4 therefore stores 4 and shows the sprite at index 4.
    IconSelector* avatar(int position, engine::Image* mainIcon)
    {
        auto* object = element("Avatar" + std::to_string(position));
        object->addComponent<engine::Image>();
        object->addComponent<engine::Button>();
        auto* selector = object->addComponent<IconSelector>();
        selector->position = position;
        selector->mainIcon = mainIcon;
        return selector;
    }
    // The comparisons are between pointers, not picture contents, so they hold only while
    // loadSheet hands out the same sprite objects on repeated calls.
    static std::shared_ptr<engine::Sprite> icon(std::size_t index)
    {
        return engine::SpriteLibrary::loadSheet("icons").at(index);
    }
};

TEST_F(AvatarTest, APickedAvatarIsStoredAndShownAndOneOutsideTheSheetLeavesTheImage)
{
    engine::Preferences::instance().setInt("SelectedIcon", 2);
    engine::Image* main = picture("MainIcon");
    IconSelector* fifth = avatar(4, main);
    IconSelector* outside = avatar(999, main);
    step();
    EXPECT_EQ(main->sprite(), icon(2)) << "the stored avatar shows at the start";

    fifth->gameObject().getComponent<engine::Button>()->click();
    EXPECT_EQ(pref("SelectedIcon"), 4);
    EXPECT_EQ(main->sprite(), icon(4));
    EXPECT_EQ(clicks(), 1);

    outside->gameObject().getComponent<engine::Button>()->click();
    // The number is stored although no sprite belongs to it, so code that reads SelectedIcon must
    // cope with an index beyond the sheet.
    EXPECT_EQ(pref("SelectedIcon"), 999);
    EXPECT_EQ(main->sprite(), icon(4)) << "an index outside the sheet leaves the image";
}

TEST_F(AvatarTest, TheBadgeShowsTheStoredProfileOrItsDefaults)
{
    auto* badge = element("Badge");
    // This local hides the fixture's icon() helper, so the calls below need this->icon.
    auto* icon = badge->addComponent<MainMenuIcon>();
    icon->mainIcon = picture("Main");
    icon->backIcon = picture("Back");
    icon->nickname = element("Nick")->addComponent<engine::Text>();
    icon->id = element("Id")->addComponent<engine::Text>();
    step();
    EXPECT_EQ(icon->id->text, "#485189189") << "never stored";
    EXPECT_EQ(icon->nickname->text, "");
    EXPECT_EQ(icon->mainIcon->sprite(), this->icon(0));
    EXPECT_EQ(icon->backIcon->sprite(), this->icon(0));

    auto& prefs = engine::Preferences::instance();
    prefs.setInt("SelectedIcon", 3);
    prefs.setString("UserNickName", "Ana");
    prefs.setInt("your_id", 42);
    // Rereads the preferences and updates the badge within the call, so no step is needed before
    // the checks.
    icon->checkIcon();
    EXPECT_EQ(icon->id->text, "#42");
    EXPECT_EQ(icon->nickname->text, "Ana");
    EXPECT_EQ(icon->backIcon->sprite(), this->icon(3));

    prefs.setInt("SelectedIcon", 12);
    icon->checkIcon();
    EXPECT_EQ(icon->mainIcon->sprite(), this->icon(3)) << "an avatar outside the sheet leaves the images";
    EXPECT_EQ(icon->backIcon->sprite(), this->icon(3));

    badge->setActive(false);
    prefs.setInt("SelectedIcon", 7); // picked in the settings meanwhile
    // Becoming active again is enough to refresh the badge: neither checkIcon nor a step runs
    // before the check.
    badge->setActive(true);
    EXPECT_EQ(icon->mainIcon->sprite(), this->icon(7)) << "shown again with the new avatar";
}

TEST_F(AvatarTest, TheBadgeButtonOpensTheRegistrationPanelOrSaysItHasNone)
{
    auto* badge = element("Badge");
    auto* icon = badge->addComponent<MainMenuIcon>();
    icon->showRegPanel = half("Show", badge);
    step();
    // The panel fields are still unset here, and the press must answer with a warning instead of
    // failing.
    icon->showRegPanel->click();
    EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Warning, "no registration panel to open"));

    auto* panel = element("Registration");
    panel->setActive(false);
    auto* inner = element("Inner", panel);
    auto* animator = inner->addComponent<engine::Animator>();
    // The press enters this state by name, so the animator has to know it beforehand.
    animator->addState("ShowAnimation", {});
    icon->registerpanel = panel->handle();
    icon->innerregisterpanel = inner->handle();
    // The panels were assigned after the badge had started and no step has run since, so the press
    // must read the fields when it happens.
    icon->showRegPanel->click();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(animator->isInState("ShowAnimation"));
}

} // namespace
