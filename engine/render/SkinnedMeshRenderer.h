#pragma once

#include <string>

#include "engine/render/Renderer.h"

namespace engine {

// A mesh deformed by the object's animation (characters and animals).
class SkinnedMeshRenderer : public Renderer {
public:
    std::string mesh;
};

}  // namespace engine
