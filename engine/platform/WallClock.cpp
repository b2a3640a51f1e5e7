/*
 * Holds a UTC start and the ticks advanced since; the constructors and set() bring their moment to
 * UTC, and now() adds the two and converts to local time.
 */
#include "engine/platform/WallClock.h"

#include <chrono>
#include <ratio>

namespace engine {

namespace {

DateTime systemNow() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::kTicksPerSecond>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const std::int64_t ticks =
        DateTime::kUnixEpochTicks + std::chrono::duration_cast<Ticks>(sinceEpoch).count();
    return DateTime::fromTicks(ticks, DateTime::Kind::Utc);
}

}  // namespace

WallClock::WallClock() : startUtc_(systemNow()) {}

WallClock::WallClock(DateTime start) : startUtc_(start.toUniversalTime()) {}

DateTime WallClock::now() const {
    return (startUtc_ + TimeSpan::fromTicks(elapsedTicks_)).toLocalTime();
}

void WallClock::advance(double seconds) {
    elapsedTicks_ += TimeSpan::fromSeconds(seconds).ticks();
}

void WallClock::set(DateTime moment) {
    startUtc_ = moment.toUniversalTime();
    // These ticks count from the old start, so now() would add them to the new moment if they
    // stayed.
    elapsedTicks_ = 0;
}

}  // namespace engine
