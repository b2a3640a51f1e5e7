/*
 * Decides whether a run needs a window and, if this program has no window client, replaces the
 * process with the one that does.
 */
#include "app/WindowProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/WindowSession.h"
#include "engine/platform/FileSystem.h"

namespace app {

namespace {

constexpr const char* kWindowProgram = "dunmere-window";

bool named(const char* variable) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as not set.
    return value && *value;
}

}  // namespace

bool wantsWindow(const Options& options, bool displayNamed) {
    return displayNamed && !options.headless && !options.autoplay && options.replay.empty();
}

bool displayNamed() {
    return named("DISPLAY") || named("WAYLAND_DISPLAY");
}

std::optional<int> handOverToWindowProgram(const Options& options, char* const* argv,
                                           std::ostream& err) {
    // The window program has the client linked, so it stops here instead of starting itself again.
    if (WindowSession::linked() || !wantsWindow(options, displayNamed())) return std::nullopt;
    const std::filesystem::path program = engine::files::besideThisProgram(kWindowProgram);
    ::execv(program.c_str(), argv);
    // execv returns only on failure. errno is saved at once because later calls may overwrite it.
    const int error = errno;
    err << "dunmere: cannot start the window program " << program.string() << ": "
        << std::strerror(error) << "; --headless runs without a window\n";
    return kExitNoWindowProgram;
}

}  // namespace app
