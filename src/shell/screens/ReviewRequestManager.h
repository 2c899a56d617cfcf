#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <array>
#include <string>

// Measures the total play time ("TotalPlayTime") and asks the store's review
// service for a review once at each of the marks 5, 15 and 30 minutes,
// remembered in "ReviewStatus". Lives across scene loads; a second copy
// destroys itself at creation, so marks never fire twice.
class ReviewRequestManager : public engine::Component {
public:
    static constexpr const char* PlayTimeKey = "TotalPlayTime";
    static constexpr const char* ReviewStatusKey = "ReviewStatus";
    static inline engine::Handle<ReviewRequestManager> current;

    float totalPlayTime = 0.0f;
    std::array<float, 3> reviewTimes{300.0f, 900.0f, 1800.0f};
    std::array<bool, 3> reviewShown{false, false, false};

    // The stored form of the marks: one "1" or "0" per mark.
    std::string statusText() const;

protected:
    void awake() override;
    void start() override;

private:
    engine::Routine track();
    void requestReview();
};
