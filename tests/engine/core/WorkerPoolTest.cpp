/*
 * Checks that work handed to the worker pool runs off the main thread while its result is handled
 * on the main thread, in a later frame than the request. Each request has an owner, an object or a
 * component, and a result whose owner is gone is dropped. The tests wait until the workers are
 * idle before stepping, so that they don't depend on how fast a thread is.
 */
#include "EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WorkerPoolTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        loadScene("test_core_empty");
        owner_ = makeRecorded("owner");
        step();
    }

    // Lets the workers finish, then steps one frame.
    void finishAndStep()
    {
        engine_->workers().waitIdle();
        step();
    }

    GameObject* owner_ = nullptr;
    // Initialized while the fixture is built, on the thread that runs the tests.
    std::thread::id mainThread_ = std::this_thread::get_id();
};

TEST_F(WorkerPoolTest, ResultsContinueOnTheMainThreadInALaterFrame)
{
    std::vector<std::string> seen;
    long requestFrame = engine::Time::frameCount();
    bool workOnWorker = false;
    // The lambdas capture locals by reference, which works because the test doesn't return before
    // the work and its continuation have run.
    engine_->workers().run(
        *owner_,
        [&] {
            workOnWorker = std::this_thread::get_id() != mainThread_;
            return 6 * 7;
        },
        [&](int answer) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread_);
            EXPECT_GT(engine::Time::frameCount(), requestFrame);
            seen.push_back(std::to_string(answer));
        });
    engine_->workers().waitIdle();
    // Asks for delivery with the number of the request's own frame. The result is finished by now,
    // but it is held back until the step has moved on to the next frame.
    engine_->workers().deliver(requestFrame);
    EXPECT_THAT(seen, IsEmpty()) << "never in the frame of the request";
    step();
    EXPECT_THAT(seen, ElementsAre("42"));
    EXPECT_TRUE(workOnWorker);
    EXPECT_EQ(engine_->workers().pending(), 0u);
}

TEST_F(WorkerPoolTest, ResultsOfADestroyedOrSupersededRequestAreDropped)
{
    std::vector<int> seen;
    auto* component = owner_->getComponent<Recorder>();
    // The owner is destroyed before any result can be delivered, so the value 1 must not appear in
    // the list.
    engine_->workers().run(*component, [] { return 1; }, [&](int value) { seen.push_back(value); });
    engine::Object::destroy(owner_);
    finishAndStep();

    GameObject* other = makeRecorded("other");
    engine_->workers().run(*other, [] { return 2; }, [&](int value) { seen.push_back(value); }, "list");
    // The same owner and the same key "list" replace the request above, so 2 is dropped and 3
    // arrives. The key "other" is independent, and 4 arrives as well.
    engine_->workers().run(*other, [] { return 3; }, [&](int value) { seen.push_back(value); }, "list");
    engine_->workers().run(*other, [] { return 4; }, [&](int value) { seen.push_back(value); }, "other");
    finishAndStep();
    // Sorted because the check is about which results arrive, not about the order in which the
    // workers finish.
    std::sort(seen.begin(), seen.end());
    EXPECT_THAT(seen, ElementsAre(3, 4));
}

TEST_F(WorkerPoolTest, FailingWorkAndFailingContinuationsAreLogged)
{
    // When the work throws, its continuation is skipped. The second request fails one stage later,
    // in the continuation itself, and both errors are logged under the owner's name without
    // stopping the step.
    engine_->workers().run(*owner_, []() -> int { throw std::runtime_error("no pixels"); }, [](int) { FAIL(); });
    engine_->workers().run(*owner_, [] {}, [] { throw std::runtime_error("late failure"); });
    finishAndStep();
    EXPECT_TRUE(log_->has(engine::LogLevel::Error, "worker task of owner failed: no pixels"));
    EXPECT_TRUE(log_->has(engine::LogLevel::Error, "worker continuation of owner failed: late failure"));
}

TEST_F(WorkerPoolTest, AwaitedResultsArriveLikeWorkerResultsOnceReady)
{
    std::atomic<bool> ready{false};
    std::vector<std::string> seen;
    auto* component = owner_->getComponent<Recorder>();
    GameObject* doomed = makeRecorded("doomed");
    // await runs no work of its own: it waits for the condition to become true and then delivers
    // by the same rules as a worker result. Both requests count as pending until then.
    engine_->workers().await(*component, [&] { return ready.load(); }, [&] { seen.push_back("owner"); });
    engine_->workers().await(*doomed, [&] { return ready.load(); }, [&] { seen.push_back("doomed"); });
    step(2);
    EXPECT_THAT(seen, IsEmpty()) << "nothing before the outcome is ready";
    EXPECT_EQ(engine_->workers().pending(), 2u);
    engine::Object::destroy(doomed);
    // The flag is atomic because another thread sets it; joining that thread makes the change
    // certain before the step.
    std::thread([&] { ready = true; }).join();
    step();
    EXPECT_THAT(seen, ElementsAre("owner")) << "a destroyed owner's continuation is dropped";
    EXPECT_EQ(engine_->workers().pending(), 0u);
}
