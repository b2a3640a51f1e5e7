#pragma once

#include <ostream>

#include "app/Options.h"

namespace app {

// `dunmere --replay FILE`: builds the runtime the log's header describes (its seed, wall clock
// and frame time, an empty in-memory profile that the log then fills), runs the log's console
// lines as the console would, printing what they print, and ends with "replay frames N",
// "replay outcome win|loss|none" and "hash H". The same log gives the same hash on every run
// and in every build. Returns 0, kExitScriptFailed when a line failed, kExitBadOptions when the
// file is not an input log.
int runReplay(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
