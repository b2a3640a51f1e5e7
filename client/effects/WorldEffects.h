#pragma once

#include <cstdint>
#include <vector>

#include "client/Mat4.h"
#include "client/WorldBatches.h"
#include "client/effects/Decals.h"
#include "client/effects/Particles.h"
#include "client/effects/Surfaces.h"
#include "client/render/FrameLight.h"

namespace engine {
class Camera;
class Runtime;
struct BulletTracer;
struct ExplosionEffect;
struct ImpactEffect;
}  // namespace engine

namespace client {

class MeshLibrary;

// The window's own drawing of the world's shots and blasts (engine::EffectLog): each new shot
// lights the scene from its muzzle for a frame and throws out its spent case, each impact raises
// what its surface gives and leaves a mark that fades, each blast a fireball, smoke and debris
// under a flash. The player's gun kicks back on each shot and settles. Display only: the
// scatter comes from numbers of its own, never from the game's random generator.
class WorldEffects {
public:
    explicit WorldEffects(const MeshLibrary& meshes) : meshes_(meshes) {}

    // Takes the effects made since the last call and moves everything on to the runtime's
    // (scaled) time: a paused game holds its smoke still.
    void update(engine::Runtime& runtime, const engine::Camera& camera, bool snowy);

    // The strongest point of light of this frame (radius 0: none).
    const PointFlash& flash() const { return flash_; }
    // How far the held gun is kicked: applied to what the camera carries.
    Mat4 heldKick(const engine::Camera& camera) const;
    bool kicking() const { return kick_ > 0.01f; }
    const std::vector<BillboardVertex>& additive() const { return additive_; }
    const std::vector<BillboardVertex>& blended() const { return blended_; }
    const std::vector<BillboardVertex>& decals() const { return decalQuads_; }
    const ParticlePool& particles() const { return particles_; }

private:
    void shot(const engine::BulletTracer& tracer, engine::Vec3 eye, bool firstOfFrame);
    void impact(const engine::ImpactEffect& impact, bool snowy);
    void explosion(const engine::ExplosionEffect& explosion);
    void offer(const PointFlash& flash, float priority);
    // A number in [low, high) and a direction in the cone of `spread` (0 to 1) about `axis`.
    float random(float low, float high);
    engine::Vec3 around(engine::Vec3 axis, float spread);

    const MeshLibrary& meshes_;
    ParticlePool particles_;
    Decals decals_;
    std::vector<BillboardVertex> additive_, blended_, decalQuads_;
    PointFlash flash_;
    float flashPriority_ = 0;
    // A blast's flash outlives its frame and fades.
    PointFlash blast_;
    float blastAge_ = 1;
    float kick_ = 0;
    std::int64_t lastFrame_ = 0;
    double lastTime_ = 0;
    double sceneStart_ = -1;
    std::uint64_t seed_ = 0x2545F4914F6CDD1Dull;
};

}  // namespace client
