#pragma once

#include <optional>
#include <ostream>

#include "app/Options.h"

namespace app {

// Exit code of `dunmere` when a run wants a window and the window program cannot be started.
constexpr int kExitNoWindowProgram = 3;

// Whether a run of `options` plays in a window when a display is named: a run that plays
// scenes or a replay (not --autoplay unless --human) without --headless.
bool wantsWindow(const Options& options, bool displayNamed);

// True when DISPLAY or WAYLAND_DISPLAY names a display.
bool displayNamed();

// `dunmere` links no window libraries. A run of it that wants a window replaces the process
// with dunmere-window (the same program with the window client), found among the helpers
// (engine::files::helperProgram), with the same arguments and the data folder of `options`,
// before anything is opened or built; dunmere-window and the other runs go on
// here (nullopt). When the window program cannot be started, says so on `err` and returns
// kExitNoWindowProgram.
std::optional<int> handOverToWindowProgram(const Options& options, char* const* argv,
                                           std::ostream& err);

}  // namespace app
