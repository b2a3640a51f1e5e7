#include "app/Replay.h"

#include <fstream>
#include <string>

#include "app/Autoplay.h"
#include "app/Console.h"
#include "app/Numbers.h"
#include "app/Recorder.h"
#include "app/ReplayHeader.h"
#include "app/Runner.h"
#include "app/ScriptLine.h"
#include "engine/core/Runtime.h"

namespace app {

namespace {

constexpr std::string_view kFrameTime = "frametime ";
// The recorder's last line; a log without it was cut short.
constexpr std::string_view kEnd = "# end after ";

}  // namespace

int runReplay(const Options& options, std::ostream& out, std::ostream& err) {
    std::ifstream in(options.replay);
    ReplayHeader header;
    const std::string problem = in ? readReplayHeader(in, header) : "cannot be read";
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
