#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Collider;
}

namespace kit {
class WeaponEffects;
}

namespace game {

class CharacterDamage;

// An explosive barrel (on the barrel layer). Shot by the player it blasts after `damageDelay`: the
// kit's explosion effect and its sound, damage falling off linearly to 0 at `radius` for everything
// on `blastMask` that `obstructionMask` does not shield, and a push for every rigid body reached.
// Its hits on layer-24 characters count for the mission, like the player's own shots.
class BarrelExplosion : public engine::Component {
public:
    float hitPoints = 100;
    float explosionDamage = 200;  // at the centre
    float damageDelay = 0.2f;     // seconds, scaled
    float blastForce = 15;        // impulse per kilogram
    float radius = 7;             // metres
    engine::LayerMask blastMask = engine::LayerMask::defaultRaycastLayers();
    engine::LayerMask obstructionMask = engine::LayerMask::nothing();
    // Place of the barrel in a pool of barrels; scene data only.
    int objectPoolIndex = 0;

    void start() override;

    // Blasts after the delay; every call starts one more blast.
    void BarrelBlast();
    // Blasts once the hit points run out; later damage does nothing.
    void ApplyDamage(float damage);

    const engine::Methods& methods() const override;

private:
    // Makes the barrel whole again for reuse.
    void ResetExplosiveObject();
    engine::Routine Detonate();
    void showExplosion();
    void reach(engine::Collider& collider, std::vector<const CharacterDamage*>& damaged);
    bool shielded(const engine::Collider& collider) const;
    void damageByLayer(engine::Collider& collider, float amount,
                       std::vector<const CharacterDamage*>& damaged) const;
    void damageCharacter(engine::Collider& collider, float amount, bool counts,
                         std::vector<const CharacterDamage*>& damaged) const;
    void push(const engine::Collider& collider) const;

    engine::Ref<kit::WeaponEffects> WeaponEffectsComponent;
    float initialHitPoints = 100;
    bool detonated = false;
    bool audioPlayed = false;
    engine::Ref<engine::AudioSource> aSource;
};

}  // namespace game
