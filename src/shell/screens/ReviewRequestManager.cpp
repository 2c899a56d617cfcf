/*
 * Adds up play time across sessions and requests a review as each mark is passed. The first
 * instance claims the shared handle in awake, start restores the saved time and marks, and a
 * coroutine then does the counting frame by frame.
 */
#include "shell/screens/ReviewRequestManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/Preferences.h"
#include "engine/services/ReviewService.h"
#include "shell/screens/LongLivedObject.h"

void ReviewRequestManager::awake()
{
    if (current.get() && current.get() != this) {
        engine::Object::destroy(&gameObject());
        return;
    }
    current = handleAs<ReviewRequestManager>();
}

void ReviewRequestManager::start()
{
    // A duplicate stops here, so it neither loads the totals nor starts a second counter on the
    // same keys.
    if (current.get() != this)
        return;
    auto& prefs = engine::Preferences::instance();
    totalPlayTime = prefs.getFloat(PlayTimeKey, 0.0f);
    const std::string status = prefs.getString(ReviewStatusKey, "000");
    // Bounded by both lengths: a shorter stored string leaves the remaining marks unshown, and
    // characters other than '1' count as unshown too.
    for (size_t i = 0; i < reviewShown.size() && i < status.size(); ++i)
        reviewShown[i] = status[i] == '1';
    startCoroutine(track());
    LongLivedObject::keep(gameObject());
}

std::string ReviewRequestManager::statusText() const
{
    std::string text;
    for (bool shown : reviewShown)
        text += shown ? '1' : '0';
    return text;
}

engine::Routine ReviewRequestManager::track()
{
    auto& prefs = engine::Preferences::instance();
    for (;;) {
        totalPlayTime += engine::Time::deltaTime();
        prefs.setFloat(PlayTimeKey, totalPlayTime);
        prefs.saveSoon();
        for (size_t i = 0; i < reviewTimes.size(); ++i) {
            // Tests every mark, not just the next one: a stored time of 1000 with status "000"
            // passes both 300 and 900 in one frame and sends two requests.
            if (totalPlayTime >= reviewTimes[i] && !reviewShown[i]) {
                // Marked and saved before the request goes out, so a request that fails or is
                // interrupted is not repeated in the next session.
                reviewShown[i] = true;
                prefs.setString(ReviewStatusKey, statusText());
                prefs.save();
                requestReview();
            }
        }
        co_await engine::NextFrame{};
    }
}

void ReviewRequestManager::requestReview()
{
    auto self = handleAs<ReviewRequestManager>();
    auto alive = [self] { return self.get() != nullptr; };
    engine::ReviewService::current().requestReviewFlow(
        alive, [alive](std::optional<engine::ReviewService::ReviewInfo> info, int code) {
            // The launch needs the info from the first step; without it, or with a nonzero code,
            // the flow ends silently and the mark stays used.
            if (info && code == 0)
                engine::ReviewService::current().launchReviewFlow(*info, alive, nullptr);
        });
}
