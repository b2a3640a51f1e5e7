#pragma once

namespace engine {
class Runtime;
}

namespace game {

// Sets the game's hit rules in the kit's table: what a bullet of the player's weapon does to
// the characters on layers 24 (enemies whose kills count) and 13 (characters whose kills do
// not), and to the explosive barrels on the barrel layer. Called by the scene builder when a
// gameplay scene starts.
void registerHitRules(engine::Runtime& runtime);
// The hunting scene's rules: a hit on the enemies' layer reaches the animal's damage receiver;
// the characters' and barrels' layers have no rule there.
void registerHuntingHitRules(engine::Runtime& runtime);

}  // namespace game
