#pragma once

#include "kit/Hit.h"

namespace kit {

// The prop layer: a falling object on the hit object or its parents takes the damage first;
// then the first of a breakable object, an explosive object or a mine.
void propHitRule(const Hit& hit);
// The player layers: the player damage receiver (with the attacker and no melee), then the lean
// collider receiver, each if present on the hit object itself (the lean collider is a child of
// the player, so looking upwards would damage the player twice).
void playerHitRule(const Hit& hit);

}  // namespace kit
