#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
}

namespace app {

// Drives a runtime from script lines, one command a line, and writes results and (when asked)
// the log's information lines to `out`, one a line (warnings and errors go to standard error,
// app/RunLog.h). The runtime is stepped only by `step` and `wait`, each frame
// lasting the fixed `frameTime` of real seconds. A line that fails prints
// `error: line N: <what>` and changes nothing else. Commands:
//   step N                          run N frames
//   wait SECONDS                    run frames until SECONDS of real (unscaled) time passed, so
//                                   that it also ends while the game is paused
//   until scene NAME [SECONDS]      run frames until the scene NAME is loaded, for at most SECONDS
//                                   of wall-clock time (default 30: downloads answer in real time);
//                                   prints `scene NAME` once there
//   axis NAME VALUE | button NAME down|up | key NAME down|up
//                                   what the input record holds from the next frame on
//   call PATH COMPONENT OPERATION [ARGS...]
//                                   an operation registered by name, the arguments as text
//   click PATH [VALUE] | text PATH  press a button or toggle, or set a slider to VALUE | a
//                                   label's text
//   widget PATH                     what shows of a widget: active, interactable, alpha, fill,
//                                   toggle, slider, text (those that apply)
//   where PATH                      `where PATH X Y W H`: the widget's centre in pixels from the
//                                   screen's top-left corner, and its size (for window tools
//                                   such as xdotool)
//   app pause|resume|quit           the application hooks a phone sends
//   broadcast PATH MESSAGE          the message to the object and its active descendants;
//                                   prints `broadcast MESSAGE N` with the number of receivers
//   pref get KEY [int|float|string] | pref set KEY int|float|string VALUE
//   pref has KEY | pref delete KEY | pref list
//   scene | scene load NAME|INDEX
//   clock | clock advance SECONDS | clock set YYYY-MM-DDTHH:MM:SS
//   tree [PATH] | log on|off | quit
//   screenshot FILE                 a PNG of the window as it shows now (window runs only)
//   hash                            a hash of the whole world state (see Runtime::stateHash)
//   levels                          what the data holds (game::LevelCounts): `levels layouts N`,
//                                   `levels campaign LAST` (the highest level), then
//                                   `levels catalogue SEASON SERIES N` for each series
// When the game itself quits during a step, `game quit` is printed once and the script goes on.
class Console {
public:
    Console(engine::Runtime& runtime, std::ostream& out, float frameTime);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Runs the lines until the end or a `quit` line; returns how many lines failed.
    int run(std::istream& script);
    // Runs one line (lineNumber names it in an error); false when it failed.
    bool execute(std::string_view line, int lineNumber);

    // A `quit` line ran.
    bool quitRead() const { return quitRead_; }
    void setLogEcho(bool on);
    // The frame time of the frames `step` and `wait` run from now on.
    void setFrameTime(float frameTime) { frameTime_ = frameTime; }
    // Hears every line that ran and acts on the world other than through frames or the input
    // record (a run recorder; those two it hears at the runtime).
    void setCommandListener(std::function<void(std::string_view)> listener) {
        commandListener_ = std::move(listener);
    }

    // How one frame of `step` and `wait` runs (the window also reads events and draws);
    // by default the runtime is stepped alone.
    using Stepper = std::function<void(float frameTime)>;
    void setStepper(Stepper stepper) { stepper_ = std::move(stepper); }
    // Writes a screenshot to a file, throwing std::runtime_error when it cannot; without one,
    // `screenshot` fails with a message that the run has no window.
    using ScreenshotTaker = std::function<void(const std::string& file)>;
    void setScreenshotTaker(ScreenshotTaker taker) { screenshotTaker_ = std::move(taker); }

private:
    using Words = std::vector<std::string>;
    struct LogEcho;

    void dispatch(const Words& words);
    void runFrames(long count);
    void step(const Words& words);
    void wait(const Words& words);
    void until(const Words& words);
    void axis(const Words& words);
    void button(const Words& words);
    void key(const Words& words);
    void call(const Words& words);
    void click(const Words& words);
    void broadcast(const Words& words);
    void text(const Words& words);
    void widget(const Words& words);
    void where(const Words& words);
    void app(const Words& words);
    void pref(const Words& words);
    void scene(const Words& words);
    void clock(const Words& words);
    void tree(const Words& words);
    void log(const Words& words);
    void quit(const Words& words);
    void screenshot(const Words& words);
    void hash(const Words& words);
    void levels(const Words& words);

    engine::Runtime& runtime_;
    Stepper stepper_;
    ScreenshotTaker screenshotTaker_;
    std::ostream& out_;
    float frameTime_;
    std::shared_ptr<LogEcho> echo_;
    int logListener_ = 0;
    bool gameQuitNoted_ = false;
    bool quitRead_ = false;
    std::function<void(std::string_view)> commandListener_;
};

}  // namespace app
