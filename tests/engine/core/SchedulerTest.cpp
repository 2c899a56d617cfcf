/*
 * Checks when delayed invocations and coroutines run, and what ends them. A frame lasts 0.1 s and
 * every test starts at frame 2, t = 0.2, with one started recorder named "r" and an empty journal.
 * Callbacks note their name together with the current frame, and framesOf turns those entries back
 * into frame numbers, so timing is compared as lists of whole frames. Destruction ends both kinds
 * of work; deactivating the object ends routines but leaves invocations running.
 */
#include "EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>

using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
// Notes "<label>.tick@<frame>" for each event it sees.
std::vector<long> framesOf(const std::vector<std::string>& journal, const std::string& entry)
{
    // For the entry "r.tick", the line "r.tick@3" yields 3. Lines without '@' are compared whole
    // and normally don't match; entry must therefore be a name noted with a frame, since a bare
    // match would leave std::stol without a number and make it throw.
    std::vector<long> frames;
    for (const std::string& line : journal) {
        auto at = line.find('@');
        if (line.substr(0, at) == entry)
            frames.push_back(std::stol(line.substr(at + 1)));
    }
    return frames;
}

void noteFrame(Recorder& recorder, const std::string& what)
{
    recorder.note(what + "@" + std::to_string(engine::Time::frameCount()));
}
} // namespace

class SchedulerTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        loadScene("test_core_empty"); // frame 1
        object_ = makeRecorded("r");
        recorder_ = object_->getComponent<Recorder>();
        step(); // frame 2: started
        takeJournal();
    }

    // Empties the whole journal, not just the entries asked for. To look for two names in the same
    // frames, take the journal once and call framesOf on it twice.
    std::vector<long> frames(const std::string& what) { return framesOf(takeJournal(), "r." + what); }

    GameObject* object_ = nullptr;
    Recorder* recorder_ = nullptr;
};

TEST_F(SchedulerTest, InvocationsFireAtTheFrameTheirTimeIsReached)
{
    // Now at t = 0.2 (frame 2); frames of 0.1 s.
    recorder_->invoke("once", 0.5f, [this] { noteFrame(*recorder_, "once"); });
    // The first call is due at 0.2 + 0.2 = 0.4, frame 4, and the next ones 0.3 s apart, in frames
    // 7 and 10; frame 13 lies beyond the ten steps. The single call is due at 0.7, frame 7.
    recorder_->invokeRepeating("rep", 0.2f, 0.3f, [this] { noteFrame(*recorder_, "rep"); });
    EXPECT_TRUE(recorder_->isInvoking("once"));
    step(10); // frames 3..12
    std::vector<std::string> journal = takeJournal();
    EXPECT_THAT(framesOf(journal, "r.once"), ElementsAre(7));
    EXPECT_THAT(framesOf(journal, "r.rep"), ElementsAre(4, 7, 10));
    EXPECT_FALSE(recorder_->isInvoking("once"));
    EXPECT_TRUE(recorder_->isInvoking("rep"));
    recorder_->cancelInvoke("rep");
    EXPECT_FALSE(recorder_->isInvoking());
    step(5);
    EXPECT_THAT(takeJournal(), ::testing::Each(::testing::Not(::testing::HasSubstr("rep"))));
}

// Without a function, the name is looked up among the methods the type declares, here Recorder's
// ping. An unknown name is refused at the call, not when the delay is over. The journal also shows
// that invocations fire between update and lateUpdate.
TEST_F(SchedulerTest, InvokeByNameUsesTheMethodTableAndRefusesUnknownNames)
{
    recorder_->invoke("ping", 0.1f);
    recorder_->invoke("nosuch", 0.1f);
    EXPECT_TRUE(log_->has(engine::LogLevel::Error, "invoke on Recorder on r: no method \"nosuch\""));
    EXPECT_FALSE(recorder_->isInvoking("nosuch"));
    step();
    EXPECT_THAT(takeJournal(), ElementsAre("r.update", "r.ping", "r.lateUpdate"));
}

TEST_F(SchedulerTest, InvocationsSurviveDeactivationAndEndWithDestruction)
{
    recorder_->invokeRepeating("rep", 0.1f, 0.1f, [this] { noteFrame(*recorder_, "rep"); });
    object_->setActive(false);
    step(2);
    // Reading the frames also discards the onDisable entry from the deactivation, which is why
    // onDestroy stands alone below.
    EXPECT_THAT(frames("rep"), ElementsAre(3, 4));
    engine::Object::destroy(object_);
    step(3);
    EXPECT_THAT(takeJournal(), ElementsAre("r.onDestroy"));
    EXPECT_EQ(engine_->scheduler().invocationCount(), 0u);
}

namespace {
// Passes through one wait of each kind and notes the frame after each. The coroutine keeps
// references to both arguments, so the recorder and the flag must outlive it.
engine::Routine waits(Recorder& recorder, bool& flag)
{
    noteFrame(recorder, "begin");
    co_await engine::WaitForSeconds{0.3f};
    noteFrame(recorder, "seconds");
    co_await engine::NextFrame{};
    noteFrame(recorder, "next");
    co_await engine::WaitUntil{[&flag] { return flag; }};
    noteFrame(recorder, "until");
    co_await engine::NextFixedStep{};
    noteFrame(recorder, "fixed");
}

// Has no end of its own; it stops only when the scheduler stops resuming it.
engine::Routine forever(Recorder& recorder)
{
    for (;;) {
        noteFrame(recorder, "tick");
        co_await engine::NextFrame{};
    }
}

engine::Routine failing(Recorder& recorder)
{
    co_await engine::NextFrame{};
    throw std::runtime_error("routine broke");
}
} // namespace

TEST_F(SchedulerTest, RoutineWaitsResumeAtTheRightFrames)
{
    bool flag = false;
    EXPECT_NE(recorder_->startCoroutine(waits(*recorder_, flag)), 0u);
    EXPECT_THAT(frames("begin"), ElementsAre(2)) << "runs to its first wait inside startCoroutine";
    step(3); // frames 3..5; 0.3 s after t = 0.2 is t = 0.5, frame 5
    EXPECT_THAT(frames("seconds"), ElementsAre(5));
    step();
    EXPECT_THAT(frames("next"), ElementsAre(6));
    // Frames 7 and 8 test the condition in vain. The flag is set between two steps, so frame 9 is
    // the first to see it.
    step(2);
    EXPECT_THAT(frames("until"), IsEmpty());
    flag = true;
    step();
    EXPECT_THAT(frames("until"), ElementsAre(9));
    step();
    EXPECT_THAT(frames("fixed"), ElementsAre(10));
    EXPECT_EQ(engine_->scheduler().routineCount(), 0u);
}

// Routines depend on the object being active, not on the component being enabled. A brief switch
// off and on again is enough to end them, and reactivation doesn't bring them back.
TEST_F(SchedulerTest, RoutinesStopOnDeactivationAndDestructionButNotOnDisable)
{
    recorder_->startCoroutine(forever(*recorder_));
    recorder_->setEnabled(false);
    step();
    EXPECT_THAT(frames("tick"), ElementsAre(2, 3)) << "a disabled component's routine goes on";
    object_->setActive(false);
    object_->setActive(true);
    step();
    EXPECT_THAT(frames("tick"), IsEmpty());

    // The component is still disabled here, yet the routine starts, because its object is active.
    recorder_->startCoroutine(forever(*recorder_));
    engine::Object::destroy(object_);
    step(2);
    EXPECT_THAT(frames("tick"), ElementsAre(4)) << "started before the destroy; nothing runs after it";
    EXPECT_EQ(engine_->scheduler().routineCount(), 0u);
}

TEST_F(SchedulerTest, RoutineStoppingItselfAndFailingRoutinesEndCleanly)
{
    recorder_->startCoroutine(forever(*recorder_));
    // Stops the routine from inside its own body. The entry for frame 4 is stored before this
    // action runs, and the body then goes on to its next wait, from which it is not resumed. The
    // event carries its frame, as in "tick@4", so only the prefix is compared.
    recorder_->onEvent = [](Recorder& self, const std::string& event) {
        if (event.rfind("tick", 0) == 0 && engine::Time::frameCount() == 4)
            self.stopAllCoroutines();
    };
    // Throws in frame 3, one frame before the other routine stops everything, so the exception is
    // what ends it.
    recorder_->startCoroutine(failing(*recorder_));
    step(4);
    EXPECT_THAT(frames("tick"), ElementsAre(2, 3, 4));
    EXPECT_TRUE(log_->has(engine::LogLevel::Error, "routine of Recorder on r failed: routine broke"));
    EXPECT_EQ(engine_->scheduler().routineCount(), 0u);
}

TEST_F(SchedulerTest, StartingARoutineOnAnInactiveObjectIsRefused)
{
    object_->setActive(false);
    // An id of 0 means that nothing was started; accepted routines get another number.
    EXPECT_EQ(recorder_->startCoroutine(forever(*recorder_)), 0u);
    EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Error, "startCoroutine on Recorder on r"));
    EXPECT_EQ(engine_->scheduler().routineCount(), 0u);
}
