#pragma once

#include <ostream>

#include "app/Options.h"

namespace engine {
class Runtime;
}

namespace app {

// Where a run's log goes besides the runtime's kept lines: every line into
// $XDG_STATE_HOME/dunmere/dunmere.log (engine::LogFile), warnings and errors (and the debug
// lines --verbose switches on) to `err`, and a crash report beside the file should the process
// die of a fatal signal (engine::CrashReport), naming the scene it was in. Information lines
// reach standard output only through the console's echo, with the game's own answers. Lasts
// as long as the runtime.
void attachRunLog(engine::Runtime& runtime, const Options& options, std::ostream& err);

}  // namespace app
