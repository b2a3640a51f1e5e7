#include "app/WindowSession.h"

// The window side of `dunmere`, which links no window libraries. A run that wants a window has
// become dunmere-window before it gets here (app/WindowProgram.h), so a run here that is not
// --headless has no display.
namespace app {

bool WindowSession::linked() {
    return false;
}

std::unique_ptr<WindowSession> WindowSession::open(engine::Runtime& /*runtime*/,
                                                   const Options& options, std::ostream& err) {
    if (!options.headless) err << "dunmere: no display; running headless\n";
    return nullptr;
}

}  // namespace app
