#pragma once

#include <string>

#include "engine/render/Renderer.h"

namespace engine {

// A static mesh, named for the client to load.
class MeshRenderer : public Renderer {
public:
    std::string mesh;
};

}  // namespace engine
