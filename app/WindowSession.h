#pragma once

#include <filesystem>
#include <memory>
#include <ostream>

#include "app/Options.h"

namespace engine {
class Runtime;
}

namespace app {

// The window side of a run: the client opened on a runtime, the frame that reads its events,
// steps the runtime and draws, and the screenshots it takes. The two programs link different
// halves of it: `dunmere-window` the window client (app/window/), `dunmere` none
// (app/headless/), so that a headless start loads none of the window libraries.
class WindowSession {
public:
    // Whether this program links the window client: true in dunmere-window only.
    static bool linked();
    // A session when the options want a window and a display is there, else nullptr (the run
    // is headless); either way `err` says which. A window that fails to open is reported and
    // the run goes on headless.
    static std::unique_ptr<WindowSession> open(engine::Runtime& runtime, const Options& options,
                                               std::ostream& err);
    virtual ~WindowSession() = default;

    // One frame of `frameTime` seconds. Closing the window asks the game to quit.
    virtual void step(float frameTime) = 0;
    // From now on the window only shows the game (a replay): its input is not the game's and
    // step() steps nothing once the player pressed Escape or closed the window.
    virtual void watchOnly() = 0;
    // Whether the player ended the watching.
    virtual bool watchEnded() const = 0;
    // Frames at the real pace until the game quits or the window closes.
    virtual void runUntilQuit() = 0;
    // Throws std::runtime_error when the PNG cannot be written.
    virtual void screenshot(const std::filesystem::path& file) = 0;
    // `--autoplay --human` in this window (app/human/HumanAutoplay.h); returns the exit code.
    virtual int playAsHuman(const Options& options, std::ostream& out) = 0;
};

}  // namespace app
