/*
 * Decides whether a run needs a window and, when this program has no window support linked in,
 * replaces the process with the one that does. handOverToWindowProgram extends the original
 * arguments and calls execv; nullopt tells the caller to carry on in this process.
 */
#include "app/WindowProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/WindowSession.h"
#include "engine/platform/FileSystem.h"

namespace app {

namespace {

constexpr const char* kWindowProgram = "dunmere-window";

bool named(const char* variable) {
    const char* value = std::getenv(variable);
    // A variable set to an empty string counts as unset.
    return value && *value;
}

}  // namespace

bool wantsWindow(const Options& options, bool displayNamed) {
    return displayNamed && !options.headless && (!options.autoplay || options.human);
}

bool displayNamed() {
    return named("DISPLAY") || named("WAYLAND_DISPLAY");
}

std::optional<int> handOverToWindowProgram(const Options& options, char* const* argv,
                                           std::ostream& err) {
    if (WindowSession::linked() || !wantsWindow(options, displayNamed())) return std::nullopt;
    const std::filesystem::path program = engine::files::helperProgram(kWindowProgram);
    // The window program lives among the helpers, so it is told the data folder found here (a
    // later --data wins over an earlier one).
    std::vector<char*> arguments;
    for (char* const* arg = argv; *arg; ++arg) arguments.push_back(*arg);
    // Both strings are named locals because arguments keeps pointers into them, which must stay
    // valid until execv.
    std::string dataOption = "--data";
    std::string dataFolder = options.dataDir.string();
    if (!dataFolder.empty()) {
        arguments.push_back(dataOption.data());
        arguments.push_back(dataFolder.data());
    }
    // execv finds the end of the list by this null pointer.
    arguments.push_back(nullptr);
    ::execv(program.c_str(), arguments.data());
    // Reached only when execv fails, as it does not return on success. errno is saved before later
    // calls can change it.
    const int error = errno;
    err << "dunmere: cannot start the window program " << program.string() << ": "
        << std::strerror(error) << "; --headless runs without a window\n";
    return kExitNoWindowProgram;
}

}  // namespace app
