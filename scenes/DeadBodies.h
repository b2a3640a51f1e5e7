#pragma once

#include <string>

#include "engine/core/Template.h"

namespace scenes {

// A dead person that falls as a ragdoll: six limbs named as the limbs of the people's meshes
// ("torso", "head", "leftArm", "rightArm", "leftLeg", "rightLeg"), each a child object whose
// origin is the limb's joint, a capsule joined to the torso at the neck, the shoulders and the
// hips; drawn as `mesh` with each limb where its body lies. The
// character's CharacterDamage throws it along the killing hit (its RagdollForce).
engine::Template ragdollBody(std::string name, std::string mesh);

// A soldier's rifle as it falls from his hands and lies.
engine::Template droppedRifle(std::string name);

}  // namespace scenes
