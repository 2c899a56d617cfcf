/*
 * Carries out the steps of a scenario on a live engine and reports the first one that fails.
 * Control goes from play to run, which picks the branch for the command; a step hands back a
 * failure text, or nothing when it passed. Actions advance the engine by whole frames themselves,
 * while expectations only look at the current state, which lets waitFor repeat one with a frame
 * between tries. The log lines and the first error are shared with a log sink that may be called
 * from other threads, so they are touched only under logMutex_.
 */
#include "app/runner/ScenarioPlayer.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/ExceptionBarrier.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextInput.h"
#include "engine/core/TextSource.h"
#include "engine/input/Input.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "store/SaveFile.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

namespace app {

namespace {
std::string inQuotes(const std::string& text)
{
    return "\"" + text + "\"";
}

// Active and enabled components of `object` that implement Interface.
template <class Interface>
std::vector<std::pair<engine::Component*, Interface*>> implementers(engine::GameObject& object)
{
    // The component is kept beside its interface pointer because the interface need not derive
    // from Component, and callers need the component for its lifetime.
    std::vector<std::pair<engine::Component*, Interface*>> found;
    for (size_t i = 0; i < object.componentCount(); ++i) {
        engine::Component* component = object.component(i);
        if (auto* typed = dynamic_cast<Interface*>(component); typed && component->isActiveAndEnabled())
            found.emplace_back(component, typed);
    }
    return found;
}
} // namespace

ScenarioPlayer::ScenarioPlayer(engine::Engine& engine, float frameSeconds)
    : engine_(engine), frameSeconds_(frameSeconds)
{
    // The sink holds this, so the player must stay at one address until the destructor removes the
    // sink. The text is copied because a string_view does not own its characters.
    sinkId_ = engine::Log::addSink([this](engine::LogLevel level, std::string_view text) {
        std::lock_guard lock(logMutex_);
        logLines_.emplace_back(text);
        // Only the first error is kept and it is never cleared, so after one error every later
        // expect-no-error fails, even if the error came before play.
        if (level == engine::LogLevel::Error && !firstError_)
            firstError_ = std::string(text);
    });
}

// Without this the log would go on calling into a destroyed player.
ScenarioPlayer::~ScenarioPlayer()
{
    engine::Log::removeSink(sinkId_);
}

// The failing step is included in stepsRun: if the third step fails, the count is 3. A scenario
// without steps passes.
ScenarioPlayer::Result ScenarioPlayer::play(const Scenario& scenario)
{
    Result result;
    for (const Scenario::Step& step : scenario.steps()) {
        std::optional<std::string> failure = run(step);
        ++result.stepsRun;
        if (failure) {
            result.passed = false;
            result.message = scenario.source() + ":" + std::to_string(step.line) + ": " + *failure;
            break;
        }
    }
    return result;
}

std::optional<std::string> ScenarioPlayer::run(const Scenario::Step& step)
{
    const std::string& command = step.command;
    const std::vector<std::string>& args = step.args;
    if (command == "load" || command == "load-added") {
        auto mode = command == "load" ? engine::LoadSceneMode::Single : engine::LoadSceneMode::Additive;
        if (!engine::SceneManager::loadScene(args[0], mode))
            return "there is no scene " + inQuotes(args[0]);
        // One frame runs before the next step, so that step does not look at the state right after
        // the request.
        engine_.step(frameSeconds_);
        return std::nullopt;
    }
    if (command == "unload") {
        // Accepting the request is not enough: the callback has to run within the one frame
        // stepped below, or the step fails.
        bool done = false;
        if (!engine::SceneManager::unloadSceneAsync(args[0], [&done] { done = true; }))
            return "the scene " + inQuotes(args[0]) + " is not loaded";
        engine_.step(frameSeconds_);
        return done ? std::nullopt : std::optional<std::string>("the scene " + inQuotes(args[0]) + " did not unload");
    }
    // Numbers, flags and preference types were checked when the file was read.
    if (command == "frames") {
        // The fallback of 0 is not reached for a parsed scenario, since parse rejects a count that
        // is not a number. A quit request ends the loop early and the step still passes.
        long frames = Scenario::number<long>(args[0]).value_or(0);
        for (long i = 0; i < frames && !engine_.quitRequested(); ++i)
            engine_.step(frameSeconds_);
        return std::nullopt;
    }
    if (command == "seconds") {
        engine_.stepSeconds(Scenario::number<float>(args[0]).value_or(0.0f), frameSeconds_);
        return std::nullopt;
    }
    if (command == "click")
        return click(args[0]);
    if (command == "type")
        return type(args[0], args[1]);
    if (command == "expect-text")
        return expectText(args[0], args[1]);
    if (command == "expect-pref")
        return expectPreference(args[0], args[1]);
    if (command == "expect-key" || command == "expect-no-key")
        return expectStoredKey(args[0], command == "expect-key");
    if (command == "expect-no-pref") {
        if (engine::Preferences::instance().hasKey(args[0]))
            return "expected no preference " + inQuotes(args[0]) + ", but it is set";
        return std::nullopt;
    }
    if (command == "expect-log") {
        if (!logged(args[0]))
            return "expected a log line containing " + inQuotes(args[0]);
        return std::nullopt;
    }
    if (command == "expect-no-error") {
        // The lock is held while the message is built, because the sink may write firstError_ at
        // the same time.
        std::lock_guard lock(logMutex_);
        if (firstError_)
            return "expected no error in the log, the first one is " + inQuotes(*firstError_);
        return std::nullopt;
    }
    if (command == "expect-active") {
        engine::GameObject* object = find(args[0]);
        if (!object)
            return "no object " + inQuotes(args[0]);
        bool expected = args[1] == "true";
        // activeInHierarchy also takes the parents into account, so an object under an inactive
        // parent counts as inactive.
        if (object->activeInHierarchy() != expected)
            return "expected " + inQuotes(args[0]) + " to be " + (expected ? "active" : "inactive");
        return std::nullopt;
    }
    if (command == "expect-scene") {
        engine::Scene* active = engine::SceneManager::activeScene();
        // With no active scene the name becomes "(none)", so the comparison and the message work
        // without a null check.
        std::string name = active ? active->name() : "(none)";
        if (name != args[0])
            return "expected the scene " + inQuotes(args[0]) + ", the active scene is " + inQuotes(name);
        return std::nullopt;
    }
    if (command == "set-pref") {
        setPreference(args[0], args[1], args[2]);
        return std::nullopt;
    }
    if (command == "wait-for")
        return waitFor(step);
    if (command == "drag")
        return drag(args);
    if (command == "screenshot")
        return screenshot(args[0]);
    // Reached only by a command that parse does not know, or by one added to its table without a
    // branch here.
    return "unknown command " + inQuotes(command);
}

std::optional<std::string> ScenarioPlayer::waitFor(const Scenario::Step& step)
{
    // Work on other threads (file saves, online replies) takes real time,
    // however fast headless frames run: the bound is the wall clock's.
    const float seconds = Scenario::number<float>(step.args[0]).value_or(0.0f);
    // The words after the repeated command become its own arguments: from "wait-for 5 expect-key
    // k" comes the step expect-key with the single argument k.
    Scenario::Step expectation{step.line, step.args[1], {step.args.begin() + 2, step.args.end()}};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    for (;;) {
        // The expectation is tried before any frame runs, so one that already holds costs no
        // frame. It is also tried once more after the last frame, so a change made in that frame
        // still counts.
        std::optional<std::string> failure = run(expectation);
        if (!failure)
            return std::nullopt;
        // A quit request ends the wait as well, since further frames would be pointless.
        if (engine_.quitRequested() || std::chrono::steady_clock::now() >= deadline)
            return *failure + " (still so after " + step.args[0] + " s)";
        engine_.step(frameSeconds_);
    }
}

std::optional<std::string> ScenarioPlayer::drag(const std::vector<std::string>& args)
{
    // The file was checked when it was read.
    const auto x = Scenario::number<float>(args[0]), y = Scenario::number<float>(args[1]);
    // The values are dereferenced below without a check, which is valid only for steps that came
    // through Scenario::parse.
    const auto dx = Scenario::number<float>(args[2]), dy = Scenario::number<float>(args[3]);
    const auto frames = Scenario::number<int>(args[4]);
    const glm::vec2 from(*x, *y);
    const glm::vec2 by(*dx, *dy);
    // Press, moves and release each get a frame of their own, so a drag over n frames steps the
    // engine n + 2 times.
    engine::Input::touchDown(0, from);
    engine_.step(frameSeconds_);
    for (int i = 1; i <= *frames; ++i) {
        // Each position is computed from the start, so rounding does not add up and the last move
        // lands on the full distance. With "drag 100 200 40 0 4" x goes 110, 120, 130, 140. The
        // casts avoid an integer division, which would give 0 until the last move.
        engine::Input::touchMove(0, from + by * (static_cast<float>(i) / static_cast<float>(*frames)));
        engine_.step(frameSeconds_);
    }
    engine::Input::touchUp(0, from + by);
    engine_.step(frameSeconds_);
    return std::nullopt;
}

std::optional<std::string> ScenarioPlayer::screenshot(const std::string& file)
{
    if (!screenshotTaker_)
        return "a screenshot needs the window (--window)";
    std::error_code error;
    // An older picture is deleted first, otherwise the existence check below would pass without a
    // new one. The error_code overload does not throw, and a file that is not there is fine.
    std::filesystem::remove(file, error);
    // The request must come before the step, because the picture is taken of the next drawn frame.
    screenshotTaker_(file);
    engine_.step(frameSeconds_);
    if (!std::filesystem::exists(file, error))
        return "no screenshot was written to " + inQuotes(file);
    return std::nullopt;
}

std::optional<std::string> ScenarioPlayer::click(const std::string& path)
{
    engine::GameObject* object = find(path);
    if (!object)
        return "no object " + inQuotes(path);
    if (!object->activeInHierarchy())
        return "cannot click " + inQuotes(path) + ": it is inactive";
    // Only active and enabled handlers count, so an object whose click handlers are all disabled
    // is refused here.
    if (implementers<engine::PointerClickHandler>(*object).empty())
        return "nothing to click on " + inQuotes(path);
    std::optional<glm::vec2> point = engine::EventSystem::tapPoint(*object);
    if (!point)
        return "cannot click " + inQuotes(path) + ": it has no RectTransform";
    // The tap goes where a player's would: it clicks this object only when
    // the topmost raycast target at its centre is the object or lies inside
    // it without a click handler of its own.
    if (engine::EventSystem::clickTargetAt(*point) != object) {
        // The rounding is for the message only; the tap itself uses the exact point.
        std::string where = "(" + std::to_string(std::lround(point->x)) + ", " + std::to_string(std::lround(point->y)) + ")";
        std::vector<engine::Graphic*> hits = engine::EventSystem::raycastAll(*point);
        if (hits.empty())
            return "cannot click " + inQuotes(path) + ": nothing takes a tap at its centre " + where;
        return "cannot click " + inQuotes(path) + ": a tap at its centre " + where + " lands on " +
               inQuotes(hits.front()->gameObject().path());
    }
    // Press and release happen at the same point with no frame between them; the frame after them
    // lets the game react before the next step.
    engine::EventSystem::pointerDown(0, *point);
    engine::EventSystem::pointerUp(0, *point);
    engine_.step(frameSeconds_);
    return std::nullopt;
}

std::optional<std::string> ScenarioPlayer::type(const std::string& path, const std::string& text)
{
    engine::GameObject* object = find(path);
    if (!object)
        return "no object " + inQuotes(path);
    auto targets = implementers<engine::TextInput>(*object);
    if (targets.empty())
        return "nothing to type into on " + inQuotes(path);
    // The input may be destroyed earlier in the frame, before the action runs. The handle is
    // therefore asked again at that moment, and a vanished component is skipped without failing
    // the step.
    engine::Handle<engine::Component> handle(targets.front().first);
    duringNextInput([handle, text] {
        engine::Component* component = handle.get();
        if (!component)
            return;
        // The handle gives back a plain Component, so the interface has to be looked up again.
        // Only the first matching component receives the text.
        auto* input = dynamic_cast<engine::TextInput*>(component);
        engine::ExceptionBarrier::run("typing", component, [&] { input->typeText(text); });
    });
    return std::nullopt;
}

std::optional<std::string> ScenarioPlayer::expectText(const std::string& path, const std::string& expected)
{
    engine::GameObject* object = find(path);
    if (!object)
        return "no object " + inQuotes(path);
    std::vector<engine::TextSource*> sources;
    // Unlike click and type, this also accepts inactive or disabled components, so hidden text can
    // be checked. If there are several, the first in component order decides.
    for (size_t i = 0; i < object->componentCount(); ++i)
        if (auto* source = dynamic_cast<engine::TextSource*>(object->component(i)))
            sources.push_back(source);
    if (sources.empty())
        return "no text on " + inQuotes(path);
    std::string actual = sources.front()->displayedText();
    if (actual != expected)
        return "expected the text of " + inQuotes(path) + " to be " + inQuotes(expected) + ", it is " + inQuotes(actual);
    return std::nullopt;
}

std::optional<std::string> ScenarioPlayer::expectPreference(const std::string& key, const std::string& expected)
{
    engine::Preferences& preferences = engine::Preferences::instance();
    // This has to come first: for a missing key each typed read returns its default, so the test
    // below would take it for a preference of another type.
    if (!preferences.hasKey(key))
        return "expected the preference " + inQuotes(key) + " to be " + inQuotes(expected) + ", it is not set";
    // A typed read gives the default for another type: two defaults tell the type.
    if (preferences.getInt(key, 0) == preferences.getInt(key, 1)) {
        int actual = preferences.getInt(key);
        // The expected text must be a whole int, so "5.0" does not match a stored 5.
        std::optional<int> wanted = Scenario::number<int>(expected);
        if (!wanted || *wanted != actual)
            return "expected the int preference " + inQuotes(key) + " to be " + expected + ", it is " +
                   std::to_string(actual);
        return std::nullopt;
    }
    if (preferences.getFloat(key, 0.0f) == preferences.getFloat(key, 1.0f)) {
        float actual = preferences.getFloat(key);
        std::optional<float> wanted = Scenario::number<float>(expected);
        // The tolerance is 0.0001 for values up to 1 in size and grows with larger ones: a stored
        // 2000 accepts a difference of 0.2.
        if (!wanted || std::fabs(*wanted - actual) > 1e-4f * std::max(1.0f, std::fabs(actual))) {
            char buffer[64];
            // to_chars writes no terminating null, so the end pointer marks where the text stops.
            auto end = std::to_chars(buffer, buffer + sizeof buffer, actual).ptr;
            return "expected the float preference " + inQuotes(key) + " to be " + expected + ", it is " +
                   std::string(buffer, end);
        }
        return std::nullopt;
    }
    std::string actual = preferences.getString(key);
    if (actual != expected)
        return "expected the preference " + inQuotes(key) + " to be " + inQuotes(expected) + ", it is " + inQuotes(actual);
    return std::nullopt;
}

// Any type other than int or float is stored as a string; parse has already limited the choice to
// these three.
void ScenarioPlayer::setPreference(const std::string& type, const std::string& key, const std::string& value)
{
    engine::Preferences& preferences = engine::Preferences::instance();
    if (type == "int")
        preferences.setInt(key, Scenario::number<int>(value).value_or(0));
    else if (type == "float")
        preferences.setFloat(key, Scenario::number<float>(value).value_or(0.0f));
    else
        preferences.setString(key, value);
}

// The hook is taken out again after one frame, so the action is not repeated in later ones. The
// step happens inside this call, so the action has had its turn when it returns.
void ScenarioPlayer::duringNextInput(std::function<void()> action)
{
    int id = engine_.addHook(engine::Engine::Hook::Input, "scenario input", std::move(action));
    engine_.step(frameSeconds_);
    engine_.removeHook(id);
}

engine::GameObject* ScenarioPlayer::find(const std::string& path) const
{
    std::vector<engine::Scene*> scenes = engine::SceneManager::loadedScenes();
    // The kept objects are searched last, so for a path that exists in both places the loaded
    // scene wins. The result is null when no scene has the path.
    scenes.push_back(&engine_.world().keptScene());
    for (engine::Scene* scene : scenes)
        if (engine::GameObject* object = scene->find(path))
            return object;
    return nullptr;
}

// The match is a case-sensitive substring search over all lines since construction, so a line from
// an earlier step also satisfies expect-log.
bool ScenarioPlayer::logged(const std::string& fragment) const
{
    std::lock_guard lock(logMutex_);
    for (const std::string& line : logLines_)
        if (line.find(fragment) != std::string::npos)
            return true;
    return false;
}

std::optional<std::string> ScenarioPlayer::expectStoredKey(const std::string& key, bool stored)
{
    Orlindel::Tallybook::SaveFile& inventory = handover::MainMenuRecyclerGrid::getDatabase();
    // An inventory that is not open fails both expect-key and expect-no-key, so the absence of a
    // key is not reported by mistake. Under wait-for this failure is retried like any other, which
    // covers an inventory that opens during the wait.
    if (!inventory.IsOpen())
        return "the inventory is not open";
    if (inventory.HasKey(key) != stored)
        return "expected the inventory " + std::string(stored ? "to hold" : "not to hold") + " the key " + inQuotes(key);
    return std::nullopt;
}

} // namespace app
