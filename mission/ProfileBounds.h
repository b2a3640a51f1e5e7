#pragma once

namespace engine {
class Runtime;
}

namespace game {

// Brings the profile's values into their ranges once, when the game starts, and writes back
// what it changed: a balance below zero, energy above its maximum or below zero, a negative
// counter, a player level past the level table, a hunting series' current level past the
// series. A stored profile gets such values from an older build, a hand edit or a restored
// backup; from then on every reader sees them in range. A profile in range is left untouched,
// so a run from a fresh profile writes nothing here.
void keepProfileInBounds(engine::Runtime& runtime);

}  // namespace game
