#pragma once

#include <ostream>

#include "app/Options.h"

namespace engine {
class Runtime;
}

namespace app {

class Recorder;

// `dunmere --autoplay --menu`: plays the road a player takes from the start-up scene through
// the menu. In the main menu it opens the campaign missions; when the shown mission needs a gun
// of a type that has none equipped, it goes to the gun store through the Equip button, buys
// the gun and equips it; then it presses Play, lets the bot play the mission and leaves the win
// panel for the menu. Prints "autoplay before cash C gold G xp X level L energy E" just before
// Play, "autoplay outcome win|loss|timeout", and the header's "autoplay after ..." line back in
// the menu. Returns 0 when the mission was won and the header shows the balances with the
// mission's rewards added; 1 otherwise. With a recorder, the road is written to its log (the
// first scene, every press, the pop-ups closed, the bot's calls), so `--replay` plays it again.
int runMenuAutoplay(engine::Runtime& runtime, const Options& options, std::ostream& out,
                    Recorder* recorder);

}  // namespace app
