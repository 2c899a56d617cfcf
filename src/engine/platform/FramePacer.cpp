/*
 * Keeps one running deadline and moves it on by a frame per call.
 */
#include "engine/platform/FramePacer.h"

namespace engine::platform {

FramePacer::Clock::time_point FramePacer::nextDeadline(Clock::time_point now, int framesPerSecond)
{
    const int rate = framesPerSecond > 0 ? framesPerSecond : 60;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    // At 50 frames per second, 15 ms late keeps the old deadline; 25 ms late restarts from now.
    if (!started_ || now - deadline_ > frame)
        deadline_ = now;
    started_ = true;
    deadline_ += frame;
    return deadline_;
}

} // namespace engine::platform
