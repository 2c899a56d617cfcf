/*
 * Checks how listener lists follow the life of their owners, and when the engine sends its quit
 * notice. A listener may be added with an owning object or component, and it drops out as soon as
 * that owner is destroyed; one without an owner stays until it is removed or replaced. The quit
 * tests use the same kind of list on the engine and destroy the engine to see what comes before
 * its end.
 */
#include "EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Listeners.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Preferences.h"
#include "engine/services/Resources.h"

#include <gmock/gmock.h>

#include <csignal>

using engine::GameObject;
using ::testing::ElementsAre;

class ListenersTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        loadScene("test_core_empty");
    }
};

TEST_F(ListenersTest, AListenerWhoseOwnerIsDestroyedIsNeitherCalledNorKept)
{
    GameObject* panel = makeRecorded("panel");
    GameObject* button = makeRecorded("button", panel);
    GameObject* other = makeRecorded("other");
    Recorder* otherRecorder = other->getComponent<Recorder>();

    engine::Listeners<int> clicked;
    std::vector<std::string> calls;
    // Makes a listener that records its name and the argument, as in "free1". The name is captured
    // by value because the parameter is gone once the outer lambda returns.
    auto note = [&calls](const std::string& who) { return [&calls, who](int n) { calls.push_back(who + std::to_string(n)); }; };
    clicked.addListener(note("free"));
    clicked.addListener(*button, note("button"));
    clicked.addListener(*otherRecorder, note("component"));
    clicked.addListener(*other, note("other"));
    // The number that addListener returns is the key for taking that one listener out again.
    const int removed = clicked.addListener(*other, note("removed"));
    clicked.removeListener(removed);
    clicked.invoke("test", 1);
    EXPECT_THAT(calls, ElementsAre("free1", "button1", "component1", "other1"));

    // Destroying the parent takes the child's listener with it, and
    // destroying a component only its own; both count from the destroy call,
    // before the objects are deleted at the end of the frame.
    engine::Object::destroy(panel);
    engine::Object::destroy(otherRecorder);
    calls.clear();
    clicked.invoke("test", 2);
    // Only the component of "other" was destroyed. The listener owned by the object itself stays.
    EXPECT_THAT(calls, ElementsAre("free2", "other2"));
    EXPECT_EQ(clicked.listenerCount(), 2u);
    step();
    calls.clear();
    clicked.invoke("test", 3);
    EXPECT_THAT(calls, ElementsAre("free3", "other3"));

    // A listener that throws is logged; the others still run.
    clicked.addListener(*other, [](int) { throw std::runtime_error("broken listener"); });
    calls.clear();
    // The first argument names the source in the log message and is not passed to the listeners.
    clicked.invoke("the test button", 4);
    EXPECT_THAT(calls, ElementsAre("free4", "other4"));
    EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Error, "listener of the test button failed: broken listener"));
}

TEST_F(ListenersTest, AReplacedListenerIsTheOnlyOneHoweverOftenItIsBound)
{
    GameObject* panel = makeRecorded("panel");
    engine::Listeners<> clicked;
    std::vector<std::string> calls;
    clicked.addListener([&calls] { calls.push_back("old"); });
    // Each replacement clears the whole list, including the "old" listener that was added the
    // ordinary way. After three rounds only the one that captured 2 is left.
    for (int opening = 0; opening < 3; ++opening)
        clicked.replaceListener(*panel, [&calls, opening] { calls.push_back("panel" + std::to_string(opening)); });
    clicked.invoke("test");
    EXPECT_THAT(calls, ElementsAre("panel2"));
    // The owner's binding goes with it.
    engine::Object::destroy(panel);
    EXPECT_EQ(clicked.listenerCount(), 0u);
    clicked.replaceListener([&calls] { calls.push_back("free"); });
    clicked.invoke("test");
    EXPECT_THAT(calls, ElementsAre("panel2", "free"));
}

TEST_F(ListenersTest, TheQuitNoticeComesOnceBeforeTheLastSaveWhileObjectsLive)
{
    GameObject* saver = makeRecorded("saver");
    GameObject* gone = makeRecorded("gone");
    // Reading the label through this handle would throw if the component were already gone, so the
    // recorded text proves that it is still alive during the notice.
    engine::Handle<Recorder> saverRecorder(saver->getComponent<Recorder>());
    std::vector<std::string> calls;
    engine_->quitting().addListener(*saverRecorder, [&calls, saverRecorder] {
        calls.push_back("saver sees " + saverRecorder->label);
        engine::Preferences::instance().setInt("written at quit", 5);
    });
    engine_->quitting().addListener(*gone, [&calls] { calls.push_back("gone"); });
    engine_->quitting().addListener([&calls] { calls.push_back("free"); });
    engine::Object::destroy(gone);
    step();
    takeJournal();

    // Destroying the engine is what sends the notice here. The key set by the listener is found in
    // the file afterwards, so preferences are saved after the listeners have run.
    engine_.reset();
    EXPECT_THAT(calls, ElementsAre("saver sees saver", "free"));
    // The notice came before the objects were destroyed.
    EXPECT_THAT(takeJournal(), ElementsAre("saver.onDisable", "saver.onDestroy"));
    std::optional<std::string> saved = engine::Resources::readFile(dataDir_ / "preferences.json");
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->find("written at quit"), std::string::npos) << *saved;
}

TEST_F(ListenersTest, SigtermEndsARunThatWatchesSignalsAtTheEndOfTheFrame)
{
    // The old engine has to go first: make_unique builds the new one before the assignment
    // releases the old one, and both would be alive at once.
    engine_.reset();
    engine::Engine::Config config;
    config.contentPath = CORE_TEST_CONTENT_DIR;
    config.dataPath = dataDir_;
    config.quitOnSignals = true;
    engine_ = std::make_unique<engine::Engine>(config);
    int notices = 0;
    engine_->quitting().addListener([&notices] { ++notices; });
    step();
    EXPECT_FALSE(engine_->quitRequested());
    // raise() returns only after the handler has run, so the next check does see a delivered
    // signal that has not been acted on.
    std::raise(SIGTERM);
    EXPECT_FALSE(engine_->quitRequested()) << "only at the end of a frame";
    step();
    EXPECT_TRUE(engine_->quitRequested());
    engine_.reset();
    // Ending through a signal and then destroying the engine still gives a single notice.
    EXPECT_EQ(notices, 1);
}
