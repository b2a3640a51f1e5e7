#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "app/Options.h"

namespace client {
class Client;
}
namespace engine {
class Runtime;
}

namespace app {

// The window side of a run: the client opened on a runtime, the frame that reads its events,
// steps the runtime and draws, and the screenshots it takes.
class WindowSession {
public:
    // A session when the options want a window and a display is there, else nullptr (the run
    // is headless); either way `err` says which. A window that fails to open is reported and
    // the run goes on headless.
    static std::unique_ptr<WindowSession> open(engine::Runtime& runtime, const Options& options,
                                               std::ostream& err);
    ~WindowSession();

    // One frame of `frameTime` seconds. Closing the window asks the game to quit.
    void step(float frameTime);
    // Frames at the real pace until the game quits or the window closes.
    void runUntilQuit();
    // Throws std::runtime_error when the PNG cannot be written.
    void screenshot(const std::filesystem::path& file);

private:
    WindowSession(engine::Runtime& runtime, std::unique_ptr<client::Client> client);

    engine::Runtime& runtime_;
    std::unique_ptr<client::Client> client_;
};

}  // namespace app
