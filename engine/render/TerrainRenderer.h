#pragma once

#include <memory>

#include "engine/core/HeightField.h"
#include "engine/render/Renderer.h"

namespace engine {

// Ground drawn from a height field in the object's local space (sample (0, 0) at its origin).
// The client colours it by slope and height; the material's texture names the season's ground.
// `open`, sampled like the heights, says where the client may dress the ground with plants: 0 on
// the level ways and places a layout keeps clear, rising to 1 in the open (none: all open).
class TerrainRenderer : public Renderer {
public:
    explicit TerrainRenderer(std::shared_ptr<const HeightField> field,
                             std::shared_ptr<const HeightField> open = nullptr)
        : field_(std::move(field)), open_(std::move(open)) {}

    const HeightField& field() const { return *field_; }
    // Shared with the collider, so the client can keep its mesh as long as the field lives.
    const std::shared_ptr<const HeightField>& sharedField() const { return field_; }
    // How open the ground is above (x, z) of the object's space, 0 to 1.
    float openAt(float x, float z) const { return open_ ? open_->heightAt(x, z) : 1.0f; }

private:
    std::shared_ptr<const HeightField> field_;
    std::shared_ptr<const HeightField> open_;
};

}  // namespace engine
