/*
 * Plays a review flow without a store by queueing results and handing them out from update(). A
 * request queues a ready answer and a launch queues a timer; update() turns the timers that ran
 * out into answers and calls those whose owner is still there. Nothing here locks, so the calls
 * belong on one thread.
 */
#include "engine/services/ReviewService.h"

#include "engine/services/Log.h"
#include "engine/services/Settings.h"

#include <exception>

namespace engine {

namespace {
std::shared_ptr<ReviewService>& slot()
{
    static std::shared_ptr<ReviewService> service;
    return service;
}

// Catches whatever one callback throws, so the other answers due in the same update still go out.
void deliverSafely(const std::function<void()>& deliver)
{
    try {
        deliver();
    } catch (const std::exception& error) {
        Log::error(std::string("ReviewService: a callback failed: ") + error.what());
    } catch (...) {
        Log::error("ReviewService: a callback failed");
    }
}
} // namespace

void ReviewService::requestReviewFlow(OwnerAlive owner, RequestCallback onAnswer)
{
    if (!onAnswer)
        return;
    if (Settings::get("review.mode", "local") == "fail") {
        answers_.push_back({std::move(owner), [onAnswer] { onAnswer(std::nullopt, 1); }});
        return;
    }
    ReviewInfo info{nextId_++};
    answers_.push_back({std::move(owner), [onAnswer, info] { onAnswer(info, 0); }});
}

void ReviewService::launchReviewFlow(const ReviewInfo&, OwnerAlive owner, LaunchCallback onDone)
{
    if (launches_.empty())
        Log::info(kNoticeText);
    launches_.push_back({kNoticeSeconds, std::move(owner), std::move(onDone)});
}

void ReviewService::update(float seconds)
{
    std::vector<Answer> due;
    // The swap empties answers_ first, so a request made inside a callback waits for the next
    // update and does not disturb the loop over `due`.
    due.swap(answers_);
    for (auto& launch : launches_) {
        launch.secondsLeft -= seconds;
        if (launch.secondsLeft <= 0.0f && launch.onDone)
            due.push_back({std::move(launch.owner), std::move(launch.onDone)});
    }
    // Runs before the callbacks, so a launch that is over no longer counts in noticeShown() when
    // its onDone is called.
    std::erase_if(launches_, [](const Launch& launch) { return launch.secondsLeft <= 0.0f; });
    for (auto& answer : due)
        if (!answer.owner || answer.owner())
            deliverSafely(answer.deliver);
}

ReviewService& ReviewService::current()
{
    if (!slot())
        slot() = std::make_shared<ReviewService>();
    return *slot();
}

void ReviewService::setCurrent(std::shared_ptr<ReviewService> service)
{
    slot() = std::move(service);
}

} // namespace engine
