#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The store's in-app review flow, as two asynchronous operations: a request
// that yields the review information or an error code, then the launch of
// the flow with that information. Results arrive on the main thread in a
// later frame, delivered by update(); a result whose owner is gone is
// dropped. This desktop service asks no store: a request succeeds (with
// "review.mode" "fail": fails with code 1), and a launch puts up a notice
// for kNoticeSeconds, then completes. It never claims a rating was given.
class ReviewService {
public:
    // What a successful request yields, for the launch.
    struct ReviewInfo {
        int id = 0;
    };
    // Tells whether the owner of a callback is still there.
    using OwnerAlive = std::function<bool()>;
    // The request's answer: the information, or nothing and an error code.
    using RequestCallback = std::function<void(std::optional<ReviewInfo> info, int errorCode)>;
    using LaunchCallback = std::function<void()>;

    static constexpr float kNoticeSeconds = 3.0f;
    static constexpr const char* kNoticeText = "A store review would be asked for here (desktop placeholder)";

    virtual ~ReviewService() = default;

    // Asks for a review flow; `onAnswer` gets the answer in a later frame.
    virtual void requestReviewFlow(OwnerAlive owner, RequestCallback onAnswer);
    // Launches the flow of `info`; `onDone` is called when it is over.
    virtual void launchReviewFlow(const ReviewInfo& info, OwnerAlive owner, LaunchCallback onDone);
    // Delivers the answers due and runs the notice's timer; once per frame.
    virtual void update(float seconds);

    // True while the notice is up.
    bool noticeShown() const { return !launches_.empty(); }

    // The service in use; this local one until another is set.
    static ReviewService& current();
    // Sets the service in use (null: back to a local one).
    static void setCurrent(std::shared_ptr<ReviewService> service);

private:
    struct Answer {
        OwnerAlive owner;
        std::function<void()> deliver;
    };
    struct Launch {
        float secondsLeft;
        OwnerAlive owner;
        LaunchCallback onDone;
    };
    std::vector<Answer> answers_;
    std::vector<Launch> launches_;
    int nextId_ = 1;
};

} // namespace engine
