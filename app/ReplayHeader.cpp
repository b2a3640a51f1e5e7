/*
 * Reads the four lines that open an input log, the format line and then seed, clock and frametime
 * in any order, and refuses values outside their ranges. On success the stream is left at the
 * fifth line, where the script begins.
 */
#include "app/ReplayHeader.h"

#include <map>

#include "app/Numbers.h"
#include "app/ScriptLine.h"
#include "engine/platform/DateTime.h"

namespace app {

// A nan fails both comparisons and is refused.
bool plausibleFrameTime(float seconds) {
    return seconds >= 0.001f && seconds <= 1.0f;
}

std::string readReplayHeader(std::istream& in, ReplayHeader& header) {
    std::string line;
    if (readScriptLine(in, line) != LineRead::Line || line != kReplayFormat) {
        return "not an input log";
    }
    std::map<std::string, std::string, std::less<>> fields;
    for (int k = 0; k < 3 && readScriptLine(in, line) != LineRead::End; ++k) {
        const auto space = line.find(' ');
        if (space != std::string::npos) fields[line.substr(0, space)] = line.substr(space + 1);
    }
    // operator[] gives a missing field as empty text, which parseNumber refuses.
    const auto seed = parseNumber<std::uint64_t>(fields["seed"]);
    const auto ticks = parseNumber<std::int64_t>(fields["clock"]);
    const auto frameTime = parseNumber<float>(fields["frametime"]);
    if (!seed || !ticks || !frameTime || *ticks < 0 || *ticks > engine::DateTime::kMaxTicks) {
        return "the header needs seed, clock and frametime";
    }
    if (!plausibleFrameTime(*frameTime)) {
        return "the header's frametime must be from 0.001 to 1 s, not " + fields["frametime"];
    }
    header = {*seed, *ticks, *frameTime};
    return {};
}

}  // namespace app
