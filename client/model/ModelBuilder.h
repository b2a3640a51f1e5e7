#pragma once

#include "client/MeshLibrary.h"
#include "client/model/Model.h"

namespace client {

// Raised whenever the generator makes other bytes of the same description, so that the models
// made by an older one are made again.
constexpr int kModelGeneratorVersion = 3;

// The model a mesh description makes: a node per limb (at the limb's joint) and one for the
// parts without one, each holding a primitive per material; the parts' colours go into the
// vertex colours, so a figure's limb is one draw whatever its parts. A figure (a mesh with limbs)
// hangs its nodes from a "root" node and carries a clip of keyframes for each of `poses` that
// moves one of its limbs or the whole figure. The same description makes the same model, to the
// bit.
Model buildModel(const Mesh& mesh, const std::unordered_map<std::string, Pose>& poses = {});

}  // namespace client
