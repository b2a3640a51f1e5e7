#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class Object;

// A limb of a figure carried by an object of the simulation (a ragdoll's body) instead of the
// animation: the limb is drawn where that object is, its origin the limb's joint.
struct LimbBone {
    std::string limb;
    Ref<Object> body;
};

// A mesh deformed by the object's animation (characters and animals), or laid by its bones.
class SkinnedMeshRenderer : public Renderer {
public:
    std::string mesh;
    std::vector<LimbBone> bones;
};

}  // namespace engine
