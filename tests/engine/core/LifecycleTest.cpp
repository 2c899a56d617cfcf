/*
 * Checks when components receive their callbacks as objects are made, switched on and off, copied
 * and destroyed. Recorders write "label.event" entries to the journal, and a test acts, takes the
 * journal and compares it with an exact list. Awake, onEnable and onDisable run inside the call
 * that causes them, start and the updates wait for a step, and deletion waits for the end of the
 * frame. Since takeJournal() also clears, each list covers only what happened since the one
 * before.
 */
#include "EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <gmock/gmock.h>

using engine::GameObject;
using engine::ObjectHandle;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Begins each test with an empty scene and an empty journal, so the lists hold only what the test
// itself caused.
class LifecycleTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        loadScene("test_core_empty");
        takeJournal();
    }
};

TEST_F(LifecycleTest, StartWaitsForTheNextUpdatePhaseAndRunsOnce)
{
    makeRecorded("a");
    EXPECT_THAT(takeJournal(), ElementsAre("a.awake", "a.onEnable"));
    step();
    EXPECT_THAT(takeJournal(), ElementsAre("a.start", "a.update", "a.lateUpdate"));
    step();
    EXPECT_THAT(takeJournal(), ElementsAre("a.update", "a.lateUpdate"));
}

TEST_F(LifecycleTest, ActivatingAParentReachesInactiveChildrenOnlyOnce)
{
    // The parent is switched off before the children are made, so they have never been active and
    // have no awake yet. The grandchild shows the difference between the two flags: its own is on,
    // but an ancestor is off.
    GameObject* parent = makeRecorded("parent");
    parent->setActive(false);
    GameObject* child = makeRecorded("child", parent);
    GameObject* grandchild = makeRecorded("grandchild", child);
    EXPECT_THAT(takeJournal(), ElementsAre("parent.awake", "parent.onEnable", "parent.onDisable"));
    EXPECT_FALSE(grandchild->activeInHierarchy());
    EXPECT_TRUE(grandchild->activeSelf());

    parent->setActive(true);
    // Awake for the components met for the first time; no start inside the call.
    EXPECT_THAT(takeJournal(), ElementsAre("parent.onEnable", "child.awake", "child.onEnable", "grandchild.awake",
                                           "grandchild.onEnable"));
    // Uses up the pending starts, so none of them turn up in the later lists.
    step();
    takeJournal();

    parent->setActive(false);
    EXPECT_THAT(takeJournal(), ElementsAre("parent.onDisable", "child.onDisable", "grandchild.onDisable"));
    step();
    EXPECT_THAT(takeJournal(), IsEmpty());

    // A child switched off on its own stays off when the parent comes back.
    child->setActive(false);
    parent->setActive(true);
    // The grandchild stays silent too, because the child between it and the parent is still off.
    EXPECT_THAT(takeJournal(), ElementsAre("parent.onEnable"));
    child->setActive(true);
    EXPECT_THAT(takeJournal(), ElementsAre("child.onEnable", "grandchild.onEnable"));
    step();
    // All updates run before the first lateUpdate, and within each phase parents come before their
    // children.
    EXPECT_THAT(takeJournal(), ElementsAre("parent.update", "child.update", "grandchild.update", "parent.lateUpdate",
                                           "child.lateUpdate", "grandchild.lateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledOrStarted)
{
    GameObject* object = GameObject::create("holder");
    // The object is inactive while the component is added, so the label and the enabled flag are
    // in place before awake runs. With an active object, awake would come inside addComponent.
    object->setActive(false);
    auto* recorder = object->addComponent<Recorder>();
    recorder->label = "r";
    recorder->setEnabled(false);
    object->setActive(true);
    step();
    // Awake depends only on the object being active. OnEnable and start also need the component to
    // be enabled, so start is held back until the first frame after setEnabled(true).
    EXPECT_THAT(takeJournal(), ElementsAre("r.awake"));
    recorder->setEnabled(true);
    EXPECT_THAT(takeJournal(), ElementsAre("r.onEnable"));
    step();
    EXPECT_THAT(takeJournal(), ElementsAre("r.start", "r.update", "r.lateUpdate"));
    recorder->setEnabled(false);
    step();
    EXPECT_THAT(takeJournal(), ElementsAre("r.onDisable"));
}

TEST_F(LifecycleTest, DestroyInAwakeSkipsTheRestAndFinishesAtTheEndOfTheFrame)
{
    GameObject* object = GameObject::create("doomed");
    object->setActive(false);
    auto* recorder = object->addComponent<Recorder>();
    recorder->label = "d";
    // The object destroys itself in the middle of its own activation. OnEnable is then skipped,
    // and because the component was never enabled, onDestroy comes without an onDisable before it.
    recorder->onEvent = [](Recorder& self, const std::string& event) {
        if (event == "awake")
            engine::Object::destroy(&self.gameObject());
    };
    ObjectHandle handle(object);
    object->setActive(true);
    EXPECT_THAT(takeJournal(), ElementsAre("d.awake"));
    EXPECT_TRUE(handle) << "still there until the end of the frame";
    EXPECT_TRUE(handle->pendingDestroy());
    step();
    EXPECT_THAT(takeJournal(), ElementsAre("d.onDestroy"));
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(LifecycleTest, DestroyDuringUpdateStopsLaterCallsAndEmptiesHandles)
{
    GameObject* first = makeRecorded("first");
    GameObject* second = makeRecorded("second");
    GameObject* child = makeRecorded("child", second);
    // Lets every start run first, so the next frame holds only updates and the effects of the
    // destroy call.
    step();
    takeJournal();
    ObjectHandle secondHandle(second);
    engine::Handle<Recorder> childRecorder(child->getComponent<Recorder>());
    // "first" updates before "second", so the destroy call lands before the turn of "second" in
    // the same frame. Neither "second" nor its child gets an update or a lateUpdate after that.
    first->getComponent<Recorder>()->onEvent = [secondHandle](Recorder&, const std::string& event) {
        if (event == "update")
            engine::Object::destroy(secondHandle.get());
    };
    step();
    // At the end of the frame the whole tree gets onDisable before any part of it gets onDestroy,
    // parents first in both passes.
    EXPECT_THAT(takeJournal(), ElementsAre("first.update", "first.lateUpdate", "second.onDisable", "child.onDisable",
                                           "second.onDestroy", "child.onDestroy"));
    EXPECT_FALSE(secondHandle);
    EXPECT_FALSE(childRecorder);
    // Going through an emptied handle throws instead of reading a deleted object.
    EXPECT_THROW((void)childRecorder->label, engine::MissingReferenceError);
    EXPECT_EQ(engine::SceneManager::activeScene()->rootCount(), 1u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject)
{
    GameObject* object = makeRecorded("a");
    // An EarlyRecorder is also a Recorder. The plain Recorder was added first, so
    // getComponent<Recorder>() finds that one now and finds the extra one once the plain one is
    // gone.
    auto* extra = object->addComponent<EarlyRecorder>();
    extra->label = "extra";
    step();
    takeJournal();
    engine::Object::destroy(object->getComponent<Recorder>());
    step();
    // A component marked for destruction gets no more updates, even in the frame that removes it.
    EXPECT_THAT(takeJournal(), ElementsAre("extra.update", "extra.lateUpdate", "a.onDisable", "a.onDestroy"));
    EXPECT_EQ(object->componentCount(), 1u);
    EXPECT_EQ(object->getComponent<Recorder>(), extra);
}

TEST_F(LifecycleTest, InstantiateWakesTheCopyAtOnceAndStartsItLater)
{
    GameObject* original = makeRecorded("cell");
    makeRecorded("inner", original);
    step();
    takeJournal();
    GameObject* copy = GameObject::instantiate(*original);
    EXPECT_EQ(copy->name(), "cell(Clone)");
    EXPECT_EQ(copy->child(0)->name(), "inner");
    EXPECT_THAT(takeJournal(), ElementsAre("cell.awake", "cell.onEnable", "inner.awake", "inner.onEnable"));
    step();
    // The copy carries the same labels as the original, so the entries come in pairs. Only the
    // copy has starts left to run; the updates then go through the original tree before the copied
    // one.
    EXPECT_THAT(takeJournal(), ElementsAre("cell.start", "inner.start", "cell.update", "inner.update", "cell.update",
                                           "inner.update", "cell.lateUpdate", "inner.lateUpdate", "cell.lateUpdate",
                                           "inner.lateUpdate"));
}

TEST_F(LifecycleTest, ObjectsMadeDuringUpdateStartNextFrame)
{
    GameObject* spawner = makeRecorded("spawner");
    step();
    takeJournal();
    // Without this flag each later update of the spawner would make one more object.
    bool spawned = false;
    spawner->getComponent<Recorder>()->onEvent = [&](Recorder&, const std::string& event) {
        if (event == "update" && !spawned) {
            spawned = true;
            makeRecorded("spawned");
        }
    };
    step();
    // Awake and onEnable run inside the spawner's update. The new object has not started yet, so
    // it also gets no lateUpdate in this frame.
    EXPECT_THAT(takeJournal(), ElementsAre("spawner.update", "spawned.awake", "spawned.onEnable", "spawner.lateUpdate"));
    step();
    EXPECT_THAT(takeJournal(), ElementsAre("spawned.start", "spawner.update", "spawned.update", "spawner.lateUpdate",
                                           "spawned.lateUpdate"));
}

TEST_F(LifecycleTest, ExecutionOrderComesBeforeTreeOrder)
{
    // "late" is made first, so tree order alone would put it ahead of "early".
    makeRecorded("late");
    GameObject* early = GameObject::create("early");
    early->setActive(false);
    early->addComponent<EarlyRecorder>()->label = "early";
    early->setActive(true);
    step();
    takeJournal();
    step();
    EXPECT_THAT(takeJournal(), ElementsAre("early.update", "late.update", "early.lateUpdate", "late.lateUpdate"));
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedWithThePathAndTheFrameGoesOn)
{
    // Canvas has no Recorder; it is there to give the logged path a parent part.
    GameObject* parent = GameObject::create("Canvas");
    GameObject* faulty = makeRecorded("faulty", parent);
    makeRecorded("healthy");
    faulty->getComponent<Recorder>()->onEvent = [](Recorder&, const std::string& event) {
        if (event == "update")
            throw std::runtime_error("boom");
    };
    step();
    std::vector<std::string> journal = takeJournal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "healthy.update"), journal.end());
    // The exception ends only that one callback: the same component still gets its lateUpdate in
    // this frame.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "faulty.lateUpdate"), journal.end());
    EXPECT_TRUE(log_->has(engine::LogLevel::Error, "update of Recorder on Canvas/faulty failed: boom"));
}

TEST_F(LifecycleTest, ReachingThroughAnEmptyHandleIsCaughtByTheBarrier)
{
    GameObject* object = makeRecorded("reader");
    // A default-made handle is empty, so the call through it throws inside update and ends up in
    // the log like any other exception.
    ObjectHandle missing;
    object->getComponent<Recorder>()->onEvent = [missing](Recorder&, const std::string& event) {
        if (event == "update")
            (void)missing->name();
    };
    step();
    EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Error, "update of Recorder on reader failed: reference to a missing"));
}
