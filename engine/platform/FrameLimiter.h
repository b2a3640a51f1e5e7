#pragma once

#include <chrono>

namespace engine {

// Holds a loop to a number of frames a second by sleeping until each frame's due time. The due
// times follow one another at the period, so a frame that woke late is made up by the next
// ones and the rate holds on average; one that fell far behind (a stall) starts afresh.
class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // 0 or less: no limit, wait() returns at once.
    void setRate(int framesPerSecond);
    int rate() const { return rate_; }
    // Sleeps until the next frame is due.
    void wait();

private:
    int rate_ = 0;
    Clock::time_point due_{};
};

}  // namespace engine
