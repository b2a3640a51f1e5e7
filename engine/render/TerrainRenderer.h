#pragma once

#include <memory>

#include "engine/core/HeightField.h"
#include "engine/render/Renderer.h"

namespace engine {

// Ground drawn from a height field in the object's local space (sample (0, 0) at its origin).
// The client colours it by slope and height; the material's texture names the season's ground.
class TerrainRenderer : public Renderer {
public:
    explicit TerrainRenderer(std::shared_ptr<const HeightField> field) : field_(std::move(field)) {}

    const HeightField& field() const { return *field_; }
    // Shared with the collider, so the client can keep its mesh as long as the field lives.
    const std::shared_ptr<const HeightField>& sharedField() const { return field_; }

private:
    std::shared_ptr<const HeightField> field_;
};

}  // namespace engine
