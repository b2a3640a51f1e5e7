#include "app/Replay.h"

#include <fstream>
#include <map>
#include <string>

#include "app/Autoplay.h"
#include "app/Console.h"
#include "app/Numbers.h"
#include "app/Recorder.h"
#include "app/Runner.h"
#include "app/ScriptLine.h"
#include "engine/core/Runtime.h"

namespace app {

namespace {

constexpr std::string_view kFrameTime = "frametime ";
// The recorder's last line; a log without it was cut short.
constexpr std::string_view kEnd = "# end after ";

// A frame time a run can have been recorded at: finite, from a millisecond to a second.
bool plausibleFrameTime(float seconds) {
    return seconds >= 0.001f && seconds <= 1.0f;
}

struct Header {
    std::uint64_t seed = 0;
    std::int64_t clockTicks = 0;
    float frameTime = 0;
};

// The three header lines after the format line, each "NAME VALUE"; the error, or empty.
std::string readHeader(std::istream& in, Header& header) {
    std::string line;
    if (!std::getline(in, line) || line != Recorder::kFormat) return "not an input log";
    std::map<std::string, std::string, std::less<>> fields;
    for (int k = 0; k < 3 && std::getline(in, line); ++k) {
        const auto space = line.find(' ');
        if (space != std::string::npos) fields[line.substr(0, space)] = line.substr(space + 1);
    }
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

}  // namespace

int runReplay(const Options& options, std::ostream& out, std::ostream& err) {
    std::ifstream in(options.replay);
    Header header;
    const std::string problem = in ? readHeader(in, header) : "cannot be read";
    if (!problem.empty()) {
        err << "dunmere: " << options.replay.string() << ": " << problem << '\n';
        return kExitBadOptions;
    }
    Options replayed = options;
    replayed.seed = header.seed;
    replayed.clock = engine::DateTime::fromTicks(header.clockTicks, engine::DateTime::Kind::Utc);
    std::unique_ptr<engine::Runtime> runtime = makeRuntime(replayed, err);
    Console console(*runtime, out, header.frameTime);
    int failed = 0;
    bool ended = false;
    std::string line;
    // The header's lines count, so errors name the line of the file.
    for (int number = 5;; ++number) {
        const LineRead read = readScriptLine(in, line);
        if (read == LineRead::End) break;
        if (read == LineRead::TooLong) {
            err << "dunmere: " << options.replay.string() << ": line " << number
                << " is longer than " << kMaxScriptLineBytes << " bytes\n";
            ++failed;
            continue;
        }
        ended = line.starts_with(kEnd);
        if (line.starts_with(kFrameTime)) {
            const auto frameTime =
                parseNumber<float>(std::string_view(line).substr(kFrameTime.size()));
            if (frameTime && plausibleFrameTime(*frameTime)) {
                console.setFrameTime(*frameTime);
                continue;
            }
        }
        if (!console.execute(line, number)) ++failed;
    }
    const auto frames = runtime->time().frameCount;
    out << "replay frames " << frames << '\n'
        << "replay outcome " << missionOutcome(*runtime) << '\n'
        << "hash " << worldHashText(*runtime) << '\n';
    runtime->quit();
    if (!ended) {
        err << "dunmere: " << options.replay.string() << ": the log ended early at frame " << frames
            << '\n';
        return kExitScriptFailed;
    }
    return failed > 0 ? kExitScriptFailed : 0;
}

}  // namespace app
