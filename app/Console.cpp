/*
 * Runs a text script against the runtime: run() reads lines, execute() splits each into words and
 * turns exceptions into a printed error, and dispatch() finds the handler in a table. Handlers
 * check their words, act on the runtime and write their answer, if they have one. The frames of
 * step, wait and until all go through runFrames(). A line can reach the command listener only
 * after its handler returned without throwing. Two flags outlast a line: quitRead_ ends the run,
 * and gameQuitNoted_ keeps the game's own quit to one message.
 */
#include "app/Console.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>

#include "app/CommandError.h"
#include "app/Numbers.h"
#include "app/ObjectPath.h"
#include "app/PrefCommand.h"
#include "app/Recorder.h"
#include "app/SceneTree.h"
#include "app/ScriptLine.h"
#include "app/UiCommands.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSettings.h"
#include "mission/LevelCounts.h"

namespace app {

// Shared with the log listener, which may outlive the console: the runtime keeps its listeners.
struct Console::LogEcho {
    std::ostream* out = nullptr;
    bool on = false;
};

namespace {

// Both bounds count the command word itself, so "step N" asks for exactly 2 and "tree [PATH]" for
// 1 to 2.
void requireWords(const std::vector<std::string>& words, std::size_t least, std::size_t most,
                  std::string_view form) {
    if (words.size() < least || words.size() > most) {
        throw CommandError("usage: " + std::string(form));
    }
}

template <class T>
T numberArg(const std::string& word, std::string_view what) {
    auto value = parseNumber<T>(word);
    if (!value) throw CommandError("'" + word + "' is not " + std::string(what));
    return *value;
}

bool downOrUp(const std::string& word) {
    if (word == "down") return true;
    if (word == "up") return false;
    throw CommandError("expected down or up, not '" + word + "'");
}

engine::Object& objectAt(const engine::Runtime& runtime, const std::string& path) {
    engine::Object* object = findObjectByPath(runtime, path);
    if (!object) throw CommandError("no object at '" + path + "'");
    return *object;
}

// A word that reads as a number is taken as an index before any name is looked up, so a scene
// named 3 would be reachable only by its index. Either way the index must have a name in the scene
// list, which turns away numbers out of range.
int sceneIndex(engine::Runtime& runtime, const std::string& nameOrIndex) {
    auto index = parseNumber<int>(nameOrIndex);
    if (!index) index = runtime.scenes().indexOf(nameOrIndex);
    if (!index || !runtime.scenes().nameAt(*index)) {
        throw CommandError("scene '" + nameOrIndex + "' is not in the build");
    }
    return *index;
}

}  // namespace

Console::Console(engine::Runtime& runtime, std::ostream& out, float frameTime)
    : runtime_(runtime), out_(out), frameTime_(frameTime), echo_(std::make_shared<LogEcho>()) {
    echo_->out = &out;
    // The listener captures its own share of the LogEcho and not the console, so a line logged
    // after the console is gone touches no destroyed member.
    logListener_ = runtime_.log().addListener([echo = echo_](const engine::LogLine& line) {
        if (echo->on && echo->out && line.level == engine::LogLevel::Info) {
            *echo->out << "log " << engine::logLevelName(line.level) << ": " << line.text << '\n';
        }
    });
}

Console::~Console() {
    runtime_.log().removeListener(logListener_);
}

void Console::setLogEcho(bool on) {
    echo_->on = on;
}

// Numbers start at 1 and count every line read, blank and over-long ones too, so an error names
// the line as an editor shows it. quitRead_ is tested before each read, so nothing after a quit
// line is taken from the stream.
int Console::run(std::istream& script) {
    int failed = 0;
    std::string line;
    for (int number = 1; !quitRead_; ++number) {
        const LineRead read = readScriptLine(script, line);
        if (read == LineRead::End) break;
        if (read == LineRead::TooLong) {
            out_ << "error: line " << number << ": longer than " << kMaxScriptLineBytes
                 << " bytes; not run\n";
            ++failed;
            continue;
        }
        if (!execute(line, number)) ++failed;
        // A script on a pipe waits for each answer before it writes its next line.
        out_.flush();
    }
    return failed;
}

// Anything derived from std::exception, be it a usage error or one thrown further down by the
// game, ends as one printed error and a false result, so run() can go on.
bool Console::execute(std::string_view line, int lineNumber) {
    try {
        Words words = splitScriptLine(line);
        // A line with no words succeeds without reaching dispatch(), which reads words[0]
        // unchecked.
        if (words.empty()) return true;
        dispatch(words);
        // Frames and input reach a recorder from the runtime; `quit` ends the run.
        static constexpr std::string_view kHeardElsewhere[] = {"step",   "wait", "until", "axis",
                                                               "button", "key",  "quit"};
        // Passing these on as well would record them twice, once as a command and once as the
        // frames or input the runtime reports.
        if (commandListener_ && std::find(std::begin(kHeardElsewhere), std::end(kHeardElsewhere),
                                          words[0]) == std::end(kHeardElsewhere)) {
            commandListener_(line);
        }
        return true;
    } catch (const std::exception& error) {
        out_ << "error: line " << lineNumber << ": " << error.what() << '\n';
        return false;
    }
}

// Names match exactly, case included. A new command needs a row here with its handler, and a name
// in kHeardElsewhere as well if a recorder already hears its effect at the runtime.
void Console::dispatch(const Words& words) {
    struct Command {
        std::string_view name;
        void (Console::*run)(const Words&);
    };
    static constexpr Command kCommands[] = {
        {"step", &Console::step},
        {"wait", &Console::wait},
        {"until", &Console::until},
        {"axis", &Console::axis},
        {"button", &Console::button},
        {"key", &Console::key},
        {"call", &Console::call},
        {"click", &Console::click},
        {"text", &Console::text},
        {"widget", &Console::widget},
        {"where", &Console::where},
        {"app", &Console::app},
        {"pref", &Console::pref},
        {"scene", &Console::scene},
        {"clock", &Console::clock},
        {"tree", &Console::tree},
        {"log", &Console::log},
        {"quit", &Console::quit},
        {"screenshot", &Console::screenshot},
        {"broadcast", &Console::broadcast},
        {"hash", &Console::hash},
        {"levels", &Console::levels},
    };
    for (const Command& command : kCommands) {
        if (command.name == words[0]) return (this->*command.run)(words);
    }
    throw CommandError("unknown command '" + words[0] + "'");
}

// A quit by the game does not stop the loop: step 100 still runs 100 frames if the game quits in
// frame 10, and "game quit" is printed after that frame only. The flag stays set for the console's
// life, so later steps print nothing more.
void Console::runFrames(long count) {
    for (long i = 0; i < count; ++i) {
        // A stepper replaces the runtime's step and has to advance the runtime itself; calling
        // both would run each frame twice.
        if (stepper_) {
            stepper_(frameTime_);
        } else {
            runtime_.step(frameTime_);
        }
        if (runtime_.quitRequested() && !gameQuitNoted_) {
            gameQuitNoted_ = true;
            out_ << "game quit\n";
        }
    }
}

void Console::step(const Words& words) {
    requireWords(words, 2, 2, "step N");
    long count = numberArg<long>(words[1], "a frame count");
    if (count < 0) throw CommandError("the frame count is negative");
    runFrames(count);
}

// The frame count is the time divided by the frame time, rounded up: at 0.02 seconds a frame, wait
// 0.03 gives 1.5 and runs 2 frames. The float nearest 0.02 lies just below it, so wait 1 gives
// about 50.000001; less 1e-4 that rounds up to 50 and not 51. wait 0 runs none.
void Console::wait(const Words& words) {
    requireWords(words, 2, 2, "wait SECONDS");
    double seconds = numberArg<double>(words[1], "a number of seconds");
    if (!std::isfinite(seconds) || seconds < 0) throw CommandError("bad number of seconds");
    // The tolerance keeps "wait 1" at exactly fps frames despite the rounding of 1/fps.
    runFrames(static_cast<long>(std::ceil(seconds / frameTime_ - 1e-4)));
}

// The scene is compared before the first frame, so waiting for the scene already loaded runs no
// frames. Between frames a requested quit or a passed deadline ends the wait with an error, so a
// game that has quit cannot hold the script for the full limit.
void Console::until(const Words& words) {
    requireWords(words, 3, 4, "until scene NAME [SECONDS]");
    if (words[1] != "scene") throw CommandError("usage: until scene NAME [SECONDS]");
    const double limit =
        words.size() == 4 ? numberArg<double>(words[3], "a number of seconds") : 30;
    if (!std::isfinite(limit) || limit < 0) throw CommandError("bad number of seconds");
    // The steady clock is not moved by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    while (runtime_.currentSceneName() != words[2]) {
        if (runtime_.quitRequested() || std::chrono::steady_clock::now() > deadline) {
            throw CommandError("the scene '" + words[2] + "' was not reached; the scene is '" +
                               runtime_.currentSceneName() + "'");
        }
        runFrames(1);
    }
    out_ << "scene " << words[2] << '\n';
}

// The value goes into the runtime's input and no frame runs here, so it takes a following step or
// wait for the game to see it. The same holds for button and key.
void Console::axis(const Words& words) {
    requireWords(words, 3, 3, "axis NAME VALUE");
    runtime_.input().setAxis(words[1], numberArg<float>(words[2], "a number"));
}

void Console::button(const Words& words) {
    requireWords(words, 3, 3, "button NAME down|up");
    runtime_.input().setButton(words[1], downOrUp(words[2]));
}

void Console::key(const Words& words) {
    requireWords(words, 3, 3, "key NAME down|up");
    auto key = engine::keyFromName(words[1]);
    if (!key) throw CommandError("no key is named '" + words[1] + "'");
    runtime_.input().setKey(*key, downOrUp(words[2]));
}

// The component is found by its type name and the operation in that component's own table, each
// with its own error. Words after the fourth go on as text, so making sense of them is left to the
// operation; exactly four words mean an empty argument list.
void Console::call(const Words& words) {
    if (words.size() < 4) throw CommandError("usage: call PATH COMPONENT OPERATION [ARGS...]");
    engine::Object& object = objectAt(runtime_, words[1]);
    engine::Component* component = findComponentByType(object, words[2]);
    if (!component) throw CommandError("no " + words[2] + " on '" + words[1] + "'");
    const auto* operation = component->methods().find(words[3]);
    if (!operation) throw CommandError(words[2] + " has no operation '" + words[3] + "'");
    std::vector<engine::Arg> args(words.begin() + 4, words.end());
    engine::Arg result = (*operation)(*component, args);
    // monostate stands for an operation without a result, which prints nothing.
    if (!std::holds_alternative<std::monostate>(result)) {
        out_ << "call " << words[3] << ' ' << engine::argText(result) << '\n';
    }
}

void Console::click(const Words& words) {
    requireWords(words, 2, 3, "click PATH [VALUE]");
    clickWidget(objectAt(runtime_, words[1]),
                words.size() == 3 ? std::optional<std::string>(words[2]) : std::nullopt);
}

void Console::where(const Words& words) {
    requireWords(words, 2, 2, "where PATH");
    const int height = runtime_.state<engine::RenderSettings>().screenHeight;
    out_ << "where " << words[1] << ' ' << widgetCentre(objectAt(runtime_, words[1]), height)
         << '\n';
}

void Console::widget(const Words& words) {
    requireWords(words, 2, 2, "widget PATH");
    const std::string state = widgetState(objectAt(runtime_, words[1]));
    out_ << "widget " << words[1] << ' ' << state << '\n';
}

// "app quit" asks the runtime to quit but leaves quitRead_ alone, so the script goes on and a
// later frame can report "game quit"; the quit command ends the script as well.
void Console::app(const Words& words) {
    requireWords(words, 2, 2, "app pause|resume|quit");
    if (words[1] == "pause" || words[1] == "resume") {
        runtime_.pauseApplication(words[1] == "pause");
    } else if (words[1] == "quit") {
        runtime_.quit();
    } else {
        throw CommandError("usage: app pause|resume|quit");
    }
}

void Console::broadcast(const Words& words) {
    requireWords(words, 3, 3, "broadcast PATH MESSAGE");
    const int receivers = objectAt(runtime_, words[1]).broadcastMessage(words[2]);
    out_ << "broadcast " << words[2] << ' ' << receivers << '\n';
}

void Console::text(const Words& words) {
    requireWords(words, 2, 2, "text PATH");
    // Read first: a missing label throws, and the output keeps whole lines.
    const std::string label = labelText(objectAt(runtime_, words[1]));
    out_ << "text " << words[1] << ' ' << label << '\n';
}

void Console::pref(const Words& words) {
    runPrefCommand(runtime_.preferences(), {words.begin() + 1, words.end()}, out_);
}

void Console::scene(const Words& words) {
    requireWords(words, 1, 3, "scene | scene load NAME|INDEX");
    if (words.size() == 1) {
        out_ << "scene " << runtime_.currentSceneName() << '\n';
        return;
    }
    if (words[1] != "load" || words.size() != 3) {
        throw CommandError("usage: scene | scene load NAME|INDEX");
    }
    runtime_.loadSceneNow(sceneIndex(runtime_, words[2]));
}

void Console::clock(const Words& words) {
    const std::string_view form = "clock | clock advance SECONDS | clock set YYYY-MM-DDTHH:MM:SS";
    requireWords(words, 1, 3, form);
    if (words.size() == 1) {
        out_ << "clock " << runtime_.clock().now().toIso() << '\n';
    } else if (words[1] == "advance" && words.size() == 3) {
        double seconds = numberArg<double>(words[2], "a number of seconds");
        if (!std::isfinite(seconds)) throw CommandError("bad number of seconds");
        // Past the calendar's ends the tick count would overflow; a day is kept spare for the
        // local-time conversion.
        const double now = static_cast<double>(runtime_.clock().now().toUniversalTime().ticks());
        // Worked out in double, where a huge count of seconds grows to a large value or infinity
        // and fails the range check, rather than overflowing as integer ticks would.
        const double after = now + seconds * engine::TimeSpan::kTicksPerSecond;
        const auto spare = static_cast<double>(engine::TimeSpan::kTicksPerDay);
        if (after < spare || after > static_cast<double>(engine::DateTime::kMaxTicks) - spare) {
            throw CommandError("'" + words[2] +
                               "' seconds would leave the calendar (years 1-9999)");
        }
        runtime_.clock().advance(seconds);
    } else if (words[1] == "set" && words.size() == 3) {
        auto moment = engine::DateTime::parseIso(words[2]);
        if (!moment) throw CommandError("'" + words[2] + "' is not YYYY-MM-DDTHH:MM:SS");
        runtime_.clock().set(*moment);
    } else {
        throw CommandError("usage: " + std::string(form));
    }
}

void Console::hash(const Words& words) {
    requireWords(words, 1, 1, "hash");
    out_ << "hash " << worldHashText(runtime_) << '\n';
}

void Console::levels(const Words& words) {
    requireWords(words, 1, 1, "levels");
    const game::LevelCounts counts(runtime_);
    out_ << "levels layouts " << counts.campaignLayouts() << '\n';
    out_ << "levels campaign " << counts.lastCampaignLevel() << '\n';
    for (const auto& [name, count] : counts.catalogue()) {
        out_ << "levels catalogue " << name.first << ' ' << name.second << ' ' << count << '\n';
    }
}

void Console::tree(const Words& words) {
    requireWords(words, 1, 2, "tree [PATH]");
    if (words.size() == 1) {
        printTree(runtime_, out_);
    } else {
        printTree(objectAt(runtime_, words[1]), out_);
    }
}

void Console::log(const Words& words) {
    requireWords(words, 2, 2, "log on|off");
    if (words[1] != "on" && words[1] != "off") throw CommandError("usage: log on|off");
    setLogEcho(words[1] == "on");
}

// The game's quit is marked as noted because the script asked for this one, so it needs no "game
// quit" line should frames still run.
void Console::quit(const Words& words) {
    requireWords(words, 1, 1, "quit");
    quitRead_ = true;
    gameQuitNoted_ = true;
    runtime_.quit();
}

void Console::screenshot(const Words& words) {
    requireWords(words, 2, 2, "screenshot FILE");
    if (!screenshotTaker_) throw CommandError("this run has no window to take a screenshot of");
    try {
        screenshotTaker_(words[1]);
    } catch (const std::runtime_error& error) {
        throw CommandError(error.what());
    }
    out_ << "screenshot " << words[1] << '\n';
}

}  // namespace app
