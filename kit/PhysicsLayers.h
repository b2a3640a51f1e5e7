#pragma once

#include "engine/physics/LayerMask.h"

// The physics layers that mean something to the kit and the game, and the masks built from
// them. Every object placed on one of these layers and every query filtered by one uses these
// names, so a layer is renumbered here only.
namespace kit::layers {

// Crates, walls and other props; hits go to their falling, breakable or explosive parts.
inline constexpr int kProps = 0;
// The player's body (capsule) and its lean collider; hits on either hurt the player once.
inline constexpr int kPlayer = 11;
inline constexpr int kPlayerLean = 20;
// Characters whose deaths count for no mission: hostages, bystanders.
inline constexpr int kCharacters = 13;
// Explosive barrels; only the player's own shots set one off.
inline constexpr int kBarrels = 19;
// Enemies whose kills count for the mission.
inline constexpr int kEnemies = 24;

// Both colliders of the player.
inline constexpr engine::LayerMask kPlayerBody = engine::LayerMask::of({kPlayer, kPlayerLean});
// What the player's shots, camera and feet collide with: everything ray casts see but the
// player's own body.
inline constexpr engine::LayerMask kPlayerView =
    engine::LayerMask::defaultRaycastLayers() & ~kPlayerBody;
// What sets a mine off: the player and every character.
inline constexpr engine::LayerMask kMineTriggers =
    engine::LayerMask::of({kPlayer, kCharacters, kEnemies});

}  // namespace kit::layers
