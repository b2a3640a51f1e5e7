#pragma once

#include <memory>
#include <string>

#include "engine/render/Color.h"

namespace engine {

// Surface description the client resolves by name: a shader, a main texture and a tint.
// Renderers share materials through MaterialPtr, so changing one changes every user of it.
struct Material {
    std::string name;
    std::string shader = "Standard";
    std::string mainTexture;  // empty: untextured
    Color color = Color::white();
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr makeMaterial(std::string shader, std::string name = {}) {
    auto material = std::make_shared<Material>();
    material->shader = std::move(shader);
    material->name = std::move(name);
    return material;
}

}  // namespace engine
