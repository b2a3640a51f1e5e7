#pragma once

#include <optional>
#include <string>

#include "app/Options.h"

namespace engine {
class Runtime;
}

namespace app {

// The hunt `options.hunt` asks for, written to the profile as the menu would hand it over (the
// level: --level, else the series' current one, else 1; the "Sniper" unlock bound 2 where
// absent). The level key, or nothing when the hunting data has no such level.
std::optional<std::string> presetHunt(engine::Runtime& runtime, const Options& options);

// Once the hunt has ended: true when it was won.
std::optional<bool> huntOutcome(engine::Runtime& runtime);
// Animals of the scene that are down.
int huntKills(engine::Runtime& runtime);

}  // namespace app
