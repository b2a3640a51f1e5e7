#pragma once

#include <SDL.h>

#include <functional>
#include <ostream>

#include "app/Options.h"

namespace engine {
class Runtime;
}

namespace app {

// `dunmere --autoplay --human`: the human-model bot (app/human/HumanBot.h) plays from the
// start-up screen in the window: to the main menu, the gun store when the mission's gun is not
// equipped, the mission (campaign level --level, or level --level of the "Sniper" series of the
// season --hunt names) and back to the menu. A fresh profile gets the levels before --level
// opened, as if they were won. The frames are of the fixed frame time, run as fast as they
// come. Prints the bot's clicks, then "human outcome win|loss|timeout", "human shots N",
// "human rewards TEXT", "human before cash C gold G", "human after cash C gold G". Returns 0
// when the mission was won and the menu's header shows more cash than before; 1 otherwise.
int runHumanAutoplay(engine::Runtime& runtime, SDL_Window* window, const Options& options,
                     const std::function<void(float)>& step, std::ostream& out);

}  // namespace app
