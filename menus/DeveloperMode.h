#pragma once

namespace game {

// runtime.state<DeveloperMode>(): set by a run started for development (`--dev`). Only then
// does the main menu carry the buttons that grant currency for free, and only then do they act.
struct DeveloperMode {
    bool on = false;
};

}  // namespace game
