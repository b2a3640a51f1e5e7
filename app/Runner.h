#pragma once

#include <memory>
#include <ostream>

#include "app/Options.h"

namespace engine {
class Runtime;
}

namespace app {

constexpr int kExitScriptFailed = 1;
constexpr int kExitBadOptions = 2;

// The application: builds the runtime the options describe, opens the window when a display is
// there (unless --headless), loads the first scene and runs it. In a window without a frame
// limit or a script, frames run at the real pace until the game quits or the window closes;
// otherwise every frame is also drawn, and --screenshot writes the last one at the end. With a
// script, the console runs it (after the --frames/--seconds frames, if given); without one, frames
// run for --frames/--seconds or until the game quits, with the log echoed, and the scene tree is
// printed at the end; with --autoplay the bot plays the selected campaign mission instead
// (app/Autoplay.h). Either way the runtime then quits as the application would (quit hooks run).
// Returns the process exit code: 0, kExitScriptFailed when a script line failed, kExitBadOptions
// when the profile, the script or the first scene cannot be used.
int runApplication(const Options& options, std::ostream& out, std::ostream& err);

// The runtime the options describe, with every scene registered and its log going where
// app/RunLog.h says (problems to `err`); nothing is loaded yet. Throws when the profile cannot
// be used.
std::unique_ptr<engine::Runtime> makeRuntime(const Options& options, std::ostream& err);

}  // namespace app
