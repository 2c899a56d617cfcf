/*
 * Pins down the order of work inside one frame by letting hooks, a coroutine, a delayed call, a
 * scene load and Recorder callbacks all write to one shared journal. The first test arms all of
 * these, clears the journal and compares a single frame with a full list. The second steps the
 * engine from inside an update and checks that the inner call is refused and not counted.
 */
#include "EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Preferences.h"

#include <filesystem>

using engine::Engine;
using engine::GameObject;

namespace {
// Waits before its first note, so starting it writes nothing; it has no end of its own.
engine::Routine noteEveryFrame(Recorder& recorder)
{
    for (;;) {
        co_await engine::NextFrame{};
        recorder.note("routine");
    }
}
} // namespace

class FrameOrderTest : public EngineTest {};

TEST_F(FrameOrderTest, OneFrameRunsItsPhasesInTheDocumentedOrder)
{
    loadScene("test_core_empty");
    auto& journal = Recorder::journal();
    engine_->addHook(Engine::Hook::Input, "input", [&] { journal.push_back("input"); });
    engine_->addHook(Engine::Hook::FixedStep, "physics", [&] { journal.push_back("fixedStep"); });
    engine_->addHook(Engine::Hook::EndOfFrame, "end", [&] {
        journal.push_back("endOfFrame");
        engine::Preferences::instance().setInt("touched", engine_->frameCount());
    });
    engine_->addHook(Engine::Hook::Draw, "draw", [&] { journal.push_back("draw"); });
    engine::SceneManager::addSceneLoaded(
        [&](engine::Scene& scene, engine::LoadSceneMode) { journal.push_back("sceneLoaded:" + scene.name()); });

    GameObject* object = makeRecorded("r");
    auto* recorder = object->getComponent<Recorder>();
    recorder->startCoroutine(noteEveryFrame(*recorder));
    // Acts on the first update only. Clearing onEvent comes last, so nothing more is done after
    // the callable has been replaced.
    recorder->onEvent = [&](Recorder& self, const std::string& event) {
        if (event != "update")
            return;
        self.invoke("ping", 0.0f);
        engine::Object::destroy(GameObject::create("temporary")->addComponent<Recorder>());
        engine::SceneManager::loadScene("test_core_recorded", engine::LoadSceneMode::Additive);
        self.onEvent = nullptr;
    };
    // Drops the entries from making "r", so the list below holds one frame only.
    takeJournal();

    // Frame of 0.05 s with fixed steps of 0.02 s: two fixed steps.
    engine_->step(0.05f);
    // The temporary Recorder keeps the label "recorder". It is destroyed before its first start,
    // so it gets no start or update.
    const std::vector<std::string> expected{
        "input", "fixedStep", "fixedStep", "r.start", "r.update",
        "recorder.awake", "recorder.onEnable", // made (and destroyed) in update
        "r.ping", "r.routine", "r.lateUpdate",
        "recorder.onDisable", "recorder.onDestroy", // end-of-frame destruction
        "loaded.awake", "loaded.onEnable", "sceneLoaded:test_core_recorded", "endOfFrame", "draw"};
    EXPECT_EQ(takeJournal(), expected);
    EXPECT_TRUE(engine::Preferences::instance().flush());
    EXPECT_TRUE(std::filesystem::exists(dataDir_ / "preferences.json")) << "changed preferences are saved each frame";
}

TEST_F(FrameOrderTest, SteppingFromInsideAFrameIsRefused)
{
    loadScene("test_core_empty");
    GameObject* object = makeRecorded("r");
    object->getComponent<Recorder>()->onEvent = [this](Recorder&, const std::string& event) {
        if (event == "update")
            engine_->step(0.1f);
    };
    step();
    // One frame comes from loadScene and one from step(); the refused call adds none.
    EXPECT_EQ(engine_->frameCount(), 2);
    EXPECT_TRUE(log_->has(engine::LogLevel::Error, "Engine::step called during the update phase of a frame; ignored"));
}
