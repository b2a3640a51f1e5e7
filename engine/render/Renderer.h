#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

// Anything the client draws in 3D. Disabling the component hides it; ShadowsOnly keeps its
// shadow while hiding the object itself.
class Renderer : public Component {
public:
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    const std::vector<MaterialPtr>& materials() const { return materials_; }
    void setMaterials(std::vector<MaterialPtr> materials) { materials_ = std::move(materials); }
    // The first material; nullptr when there is none.
    MaterialPtr material() const { return materials_.empty() ? nullptr : materials_.front(); }
    // Replaces the first material, or adds it when there is none.
    void setMaterial(MaterialPtr material);

private:
    std::vector<MaterialPtr> materials_;
};

}  // namespace engine
