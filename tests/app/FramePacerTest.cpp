/*
 * Feeds the pacer made-up time points, so its schedule is checked without sleeping. Restart sets
 * the origin, and each NextDeadline call takes the current time and a rate and moves the schedule
 * on, so calls must follow in time order.
 */
#include "engine/app/FramePacer.h"

#include <gtest/gtest.h>

using engine::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

TEST(FramePacer, DeadlinesStayOnTheScheduleDespiteLateWakeUps) {
    FramePacer pacer;
    const Clock::time_point start{};
    pacer.Restart(start);
    Clock::time_point deadline = start;
    for (int frame = 1; frame <= 600; ++frame) {
        // Each frame wakes 3 ms late; a drifting pacer would slip 1.8 s over 600 frames.
        const Clock::time_point woke = deadline + milliseconds(3);
        deadline = pacer.NextDeadline(woke, 60);
    }
    // 600 frames at 60 per second take 10 s. The 100 microseconds allow for rounding the period to
    // clock ticks.
    const auto expected =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(10.0));
    EXPECT_LT(std::chrono::abs(deadline - expected), microseconds(100));
}

TEST(FramePacer, AfterAStallItRestartsFromNowInsteadOfCatchingUp) {
    FramePacer pacer;
    const Clock::time_point start{};
    pacer.Restart(start);
    const Clock::time_point afterStall = start + milliseconds(1000);
    const Clock::time_point next = pacer.NextDeadline(afterStall, 60);
    EXPECT_GE(next, afterStall);
    // Catching up would return overdue deadlines one after another; instead the next one lies a
    // full period, about 16.7 ms, later.
    EXPECT_GT(pacer.NextDeadline(next, 60) - next, milliseconds(16));
}

TEST(FramePacer, UnsetRateMeansSixtyFramesPerSecond) {
    FramePacer pacer;
    pacer.Restart(Clock::time_point{});
    const auto first = pacer.NextDeadline(Clock::time_point{}, -1) - Clock::time_point{};
    EXPECT_NEAR(std::chrono::duration<double>(first).count(), 1.0 / 60.0, 1e-6);
}
