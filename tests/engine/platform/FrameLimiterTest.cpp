/*
 * Checks by the clock that a frame limiter holds its set rate and adds no real delay when no rate
 * is set.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/FrameLimiter.h"

namespace engine {
namespace {

// The rate over a second of frames that take no time of their own.
double heldRate(int rate) {
    FrameLimiter limiter;
    limiter.setRate(rate);
    limiter.wait();
    const auto start = FrameLimiter::Clock::now();
    for (int frame = 0; frame < rate; ++frame) limiter.wait();
    const double seconds =
        std::chrono::duration<double>(FrameLimiter::Clock::now() - start).count();
    // Sixty waits that take 1.05 s give about 57.1, inside the 54 to 66 that the test allows for
    // 60.
    return rate / seconds;
}

TEST(FrameLimiter, HoldsTheCapWithinATenth) {
    for (int rate : {30, 60}) {
        const double held = heldRate(rate);
        EXPECT_NEAR(held, rate, rate * 0.1) << rate;
    }
}

TEST(FrameLimiter, NoCapWaitsNot) {
    FrameLimiter limiter;
    const auto start = FrameLimiter::Clock::now();
    // Even 1 ms per wait would add up to a second, far past the limit.
    for (int frame = 0; frame < 1000; ++frame) limiter.wait();
    EXPECT_LT(FrameLimiter::Clock::now() - start, std::chrono::milliseconds(100));
}

}  // namespace
}  // namespace engine
