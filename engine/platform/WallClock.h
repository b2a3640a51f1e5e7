#pragma once

#include "engine/platform/DateTime.h"

namespace engine {

// The one clock of real calendar time. The game measures real time (the daily cool-down, the
// free-cash timer, the task day) only through it, so headless runs and tests can move it. The
// runtime advances it by the unscaled frame time of every frame; it never reads the system clock
// after construction.
class WallClock {
public:
    WallClock();  // starts at the system's current local time
    explicit WallClock(DateTime start);

    DateTime now() const;  // always of the local kind
    // Moves the clock on by real seconds; across a daylight-saving change the local wall time
    // jumps as a real clock's would.
    void advance(double seconds);
    void set(DateTime moment);

private:
    // Kept in universal time plus a tick count, so the per-frame advance is an addition and the
    // time-zone rules are consulted only when someone asks for the time.
    DateTime startUtc_;
    std::int64_t elapsedTicks_ = 0;
};

}  // namespace engine
