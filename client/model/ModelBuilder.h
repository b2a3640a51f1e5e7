#pragma once

#include "client/MeshLibrary.h"
#include "client/model/Model.h"

namespace client {

// Raised whenever the generator makes other bytes of the same description, so that the models
// made by an older one are made again.
constexpr int kModelGeneratorVersion = 1;

// The model a mesh description makes: a node per limb (at the limb's joint) and one for the
// parts without one, each holding a primitive per material; the parts' colours go into the
// vertex colours, so a figure's limb is one draw whatever its parts. The same description makes
// the same model, to the bit.
Model buildModel(const Mesh& mesh);

}  // namespace client
