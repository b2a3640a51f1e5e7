#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Color.h"

namespace engine {

// A particle effect as the game steers it: started, stopped, and finished once its duration
// has run (unless it loops). The client draws the particles; the clock runs on scaled frame
// time unless useUnscaledTime is set (menu effects run while the game is paused).
class ParticleSystem : public Component {
public:
    float duration = 5;  // seconds
    bool loop = true;
    bool playOnAwake = false;
    bool useUnscaledTime = false;
    // How the client draws it: a burst of `burstCount` billboards flying out at `startSpeed`
    // metres per second, `startSize` metres wide, fading from startColor over the duration.
    int burstCount = 12;
    float startSpeed = 2;
    float startSize = 0.2f;
    float gravity = 0;  // metres per second squared, pulling down
    Color startColor = Color::white();
    bool additive = true;
    // Which scatter of directions the client draws the burst with; 0 takes the object's serial.
    // An object that shows one burst after another gives each its own.
    std::uint64_t scatterSeed = 0;
    // Particles that meet a collider on `collidesWith` tell that collider's object
    // (Component::onParticleCollision, given this effect's object) and fly on unseen by physics.
    bool sendCollisionMessages = false;
    LayerMask collidesWith = LayerMask::defaultRaycastLayers();

    // Where particle `index` of the burst is `t` seconds into the run, world space.
    Vec3 particlePosition(int index, float t) const;

    // `withChildren` also starts or stops the effects on descendant objects.
    void play(bool withChildren = true);
    void stop(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    // Seconds since the current run began (wrapping for a looping effect).
    float time() const { return time_; }

    void onEnable() override;
    void update() override;

private:
    template <class F>
    void forEachSystem(bool withChildren, F&& action);
    void collide(float from, float to);

    bool playing_ = false;
    float time_ = 0;
    std::vector<bool> collided_;  // by particle, in the current run
};

}  // namespace engine
