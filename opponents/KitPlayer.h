#pragma once

namespace engine {
class Runtime;
}

namespace kit {
class CameraControl;
class PlayerWeapons;
class WeaponBehavior;
}  // namespace kit

namespace game {

// The kit camera of the main camera: the one on the camera tagged "MainCamera", else the first
// kit camera of the scene (test scenes do not always tag theirs). nullptr without one.
kit::CameraControl* mainKitCamera(engine::Runtime& runtime);
// The player's weapons, found among the children of the camera's weapon object.
kit::PlayerWeapons* playerWeaponsOf(const kit::CameraControl* camera);
// The player's gun when it fired within its fire interval: what the enemies and hostages hear.
const kit::WeaponBehavior* firingWeapon(const kit::PlayerWeapons* weapons);

}  // namespace game
