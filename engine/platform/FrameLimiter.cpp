#include "engine/platform/FrameLimiter.h"

#include <algorithm>
#include <thread>

namespace engine {

void FrameLimiter::setRate(int framesPerSecond) {
    if (framesPerSecond == rate_) return;
    rate_ = framesPerSecond;
    due_ = {};
}

void FrameLimiter::wait() {
    if (rate_ <= 0) return;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate_));
    const auto now = Clock::now();
    // A loop far behind its due time (a stall, not a late wake-up) would rush to catch up.
    const auto stall = std::max<Clock::duration>(4 * period, std::chrono::milliseconds(250));
    if (due_ == Clock::time_point{} || now - due_ > stall) due_ = now;
    due_ += period;
    std::this_thread::sleep_until(due_);
}

}  // namespace engine
