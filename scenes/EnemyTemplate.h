#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "scenes/LevelLayout.h"

namespace engine {
class Object;
class Runtime;
}  // namespace engine

namespace game {
class AIController;
class CharacterDamage;
class NPCAttack;
}  // namespace game

namespace scenes {

// Sounds every soldier of a campaign scene shares.
struct SoldierSounds {
    engine::AudioClipPtr gunshot;
    engine::AudioClipPtr footstep;
    engine::AudioClipPtr shout;  // the attack cue
    engine::AudioClipPtr death;
};

struct BuiltEnemy {
    engine::Object* object;
    game::AIController* ai;
    game::NPCAttack* gun;
    game::CharacterDamage* damage;
};

// An enemy soldier of a layout under `group`: on the enemy layer (its kills count) with its
// capsule, navigation agent, animator, voice, gun, damage receiver and AI, and its routes as
// children of `group`. Layout positions are moved by `origin`. With `markers`, the enemy also gets
// its marker, created under `markers` once the enemy is first in play.
BuiltEnemy buildEnemy(engine::Runtime& runtime, engine::Object& group, const LayoutEnemy& wanted,
                      engine::Vec3 origin, const SoldierSounds& sounds, engine::Object* markers);

}  // namespace scenes
