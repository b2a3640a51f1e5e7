#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

namespace app {

// An input log's first line: its format and version.
inline constexpr std::string_view kReplayFormat = "dunmere-replay 1";

// What an input log's header holds: the run's seed, wall clock and frame time.
struct ReplayHeader {
    std::uint64_t seed = 0;
    std::int64_t clockTicks = 0;
    float frameTime = 0;
};

// A frame time a run can have been recorded at: finite, from a millisecond to a second.
bool plausibleFrameTime(float seconds);

// Reads the format line and the three header lines ("NAME VALUE") of an input log from `in`
// into `header`; the reason it is not one, or empty.
std::string readReplayHeader(std::istream& in, ReplayHeader& header);

}  // namespace app
