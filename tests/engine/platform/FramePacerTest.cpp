#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>

using engine::platform::FramePacer;
using namespace std::chrono_literals;

namespace {

constexpr auto kFrame60 = std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(1.0 / 60));

} // namespace

TEST(FramePacer, OversleptWakeUpsDoNotSlowTheRate)
{
    // Each sleep wakes 3 ms late and each frame's work takes 2 ms: the
    // deadlines still advance one frame at a time from the first one.
    FramePacer pacer;
    const FramePacer::Clock::time_point start{10s};
    FramePacer::Clock::time_point now = start;
    FramePacer::Clock::time_point deadline;
    const int frames = 600;
    for (int i = 0; i < frames; ++i) {
        deadline = pacer.nextDeadline(now, 60);
        EXPECT_LE(deadline - now, kFrame60) << "frame " << i;
        now = deadline + 3ms + 2ms;
    }
    EXPECT_EQ(deadline - start, kFrame60 * frames) << "600 frames take ten seconds, not ten plus the oversleep";
}

TEST(FramePacer, AFrameLongerThanTheBudgetStartsAgainFromNow)
{
    FramePacer pacer;
    const FramePacer::Clock::time_point start{10s};
    FramePacer::Clock::time_point first = pacer.nextDeadline(start, 30);
    const auto frame30 = first - start;
    // The frame after the deadline overran by a whole second: no burst of
    // zero-length frames to catch up, one frame from the late wake-up.
    FramePacer::Clock::time_point late = first + 1s;
    EXPECT_EQ(pacer.nextDeadline(late, 30), late + frame30);
    // A rate of 0 (unset) paces at 60.
    FramePacer unset;
    EXPECT_EQ(unset.nextDeadline(start, 0) - start, kFrame60);
}
