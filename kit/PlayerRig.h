#pragma once

#include "engine/core/Math.h"

namespace engine {
class Object;
class Runtime;
}  // namespace engine

namespace kit {

class CameraControl;
class FPSPlayer;
class MouseLook;
class PlayerWeapons;
class Walker;

// The objects of a player built by buildPlayerRig. Valid until the objects are destroyed.
struct PlayerRig {
    engine::Object* player;     // "Player": tag "Player", the player layer, capsule, FPSPlayer,
                                // Walker, PlayerDamageReceiver, PlayerMenu
    engine::Object* lean;       // "LeanCollider", child of the player, the lean layer
    engine::Object* targetPos;  // "TargetPos", child of the player, where opponents aim
    engine::Object* camera;     // "MainCamera": tag "MainCamera", Camera, MouseLook, CameraControl
    engine::Object* weapon;     // "Weapon", child of the camera: PlayerWeapons, WeaponSway,
                                // WeaponEffects, AudioSource; the stock guns as children
    FPSPlayer* fpsPlayer;
    Walker* walker;
    MouseLook* mouseLook;
    CameraControl* cameraControl;
    PlayerWeapons* weapons;
};

// Builds the player with its camera and stock guns, eye point at `eye`. The input record is
// not added: the caller adds the game's input component (or kit::PlayerInput) to `player`.
PlayerRig buildPlayerRig(engine::Runtime& runtime, engine::Vec3 eye);

}  // namespace kit
