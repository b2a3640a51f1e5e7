#include "app/Replay.h"

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "app/Autoplay.h"
#include "app/Console.h"
#include "app/Numbers.h"
#include "app/Recorder.h"
#include "app/ReplayHeader.h"
#include "app/Runner.h"
#include "app/ScriptLine.h"
#include "app/WindowSession.h"
#include "engine/core/Runtime.h"

namespace app {

namespace {

constexpr std::string_view kFrameTime = "frametime ";
// The recorder's last line; a log without it was cut short.
constexpr std::string_view kEnd = "# end after ";

// Holds each frame of a replay watched in the window until its time has come, so the log plays
// at the pace it was recorded at. A frame late by more than kLongestLag starts the count
// afresh: a stall is shown as a stall, not made up for in a rush.
class RealPace {
public:
    void wait(float frameTime) {
        using Clock = std::chrono::steady_clock;
        const auto now = Clock::now();
        next_ +=
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(frameTime));
        if (!started_ || now - next_ > kLongestLag) {
            started_ = true;
            next_ = now;
            return;
        }
        std::this_thread::sleep_until(next_);
    }

private:
    static constexpr std::chrono::milliseconds kLongestLag{250};
    std::chrono::steady_clock::time_point next_;
    bool started_ = false;
};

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
    // With a display the log plays in the window at its own pace; headless, as fast as it can.
    std::unique_ptr<WindowSession> window = WindowSession::open(*runtime, options, err);
    RealPace pace;
    if (window) {
        window->watchOnly();
        console.setStepper([&](float frameTime) {
            if (window->watchEnded()) return;
            pace.wait(frameTime);
            window->step(frameTime);
        });
        console.setScreenshotTaker([&](const std::string& file) { window->screenshot(file); });
    }
    int failed = 0;
    bool ended = false;
    std::string line;
    // The header's lines count, so errors name the line of the file.
    for (int number = 5; !(window && window->watchEnded()); ++number) {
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
    if (window && window->watchEnded()) {
        err << "dunmere: the replay was left at frame " << frames << '\n';
        return 0;
    }
    if (!ended) {
        err << "dunmere: " << options.replay.string() << ": the log ended early at frame " << frames
            << '\n';
        return kExitScriptFailed;
    }
    return failed > 0 ? kExitScriptFailed : 0;
}

}  // namespace app
