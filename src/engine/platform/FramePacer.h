#pragma once

#include <chrono>

namespace engine::platform {

// Deadlines of a steady frame rate. Each frame's deadline is the previous
// deadline plus one frame, not the moment the loop woke up plus one frame,
// so the time a sleep overshoots is taken off the next wait and the loop
// holds the rate. A loop that fell more than a frame behind (a long frame,
// a paused process) starts again from now instead of rushing to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // The deadline of the frame that ends now, given the time of `now` and
    // the frame rate (60 for a rate of 0 or less). The first call counts
    // from `now`.
    Clock::time_point nextDeadline(Clock::time_point now, int framesPerSecond);

private:
    Clock::time_point deadline_{};
    bool started_ = false;
};

} // namespace engine::platform
