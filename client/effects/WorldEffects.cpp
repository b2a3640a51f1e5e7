/*
 * Turns the runtime's log of shots, impacts and blasts into particles, surface marks, one point
 * light and the held gun's kick. `update` is the driver: it ages what exists, takes the log
 * entries newer than the last frame it saw, and then rebuilds the quad lists the accessors hand
 * out. Lights compete through `offer`, so a frame ends with one at most. The random numbers come
 * from a state of this object's own, so the scatter depends on the order in which effects are
 * taken.
 */
#include "client/effects/WorldEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectLog.h"

namespace client {

namespace {

using engine::Color;
using engine::Vec3;

// Events older than this many frames when first seen (a window that drew nothing for a while)
// are over already and not shown.
constexpr std::int64_t kStaleFrames = 30;
// A muzzle's light: metres it reaches and its colour in linear light.
constexpr float kMuzzleReach = 7;
constexpr Vec3 kMuzzleLight{3.2f, 2.0f, 0.9f};
// A blast's light, which fades over its first moments.
constexpr float kBlastReach = 18;
constexpr Vec3 kBlastLight{7, 4, 1.5f};
constexpr float kBlastLightSeconds = 0.3f;
// Other shots score 1 / (1 + distance), which is at most 1, so the player's shot beats them and a
// blast beats both.
constexpr float kPlayerShot = 2, kBlast = 3;  // which light wins a frame; the nearest shot else
// The held gun's kick per shot, which settles at kKickRecovery per second.
constexpr float kKickBack = 0.035f;   // metres towards the eye
constexpr float kKickUp = 0.008f;     // metres
constexpr float kKickDegrees = 3.5f;  // muzzle up
// At this cap the gun is turned up by 1.6 * 3.5 = 5.6 degrees.
constexpr float kKickMost = 1.6f;     // shots' worth, under automatic fire
constexpr float kKickRecovery = 13;
constexpr float kGravity = 9.81f;
// Where a gun throws its spent case: back from the muzzle at its port.
constexpr float kPortBehindMuzzle = 0.45f;

constexpr Color rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return Color::fromBytes(r, g, b, a);
}

// Keeps the colour and drops the alpha alone, so a particle fading towards it does not darken on
// the way.
constexpr Color transparent(Color c) {
    return {c.r, c.g, c.b, 0};
}

// A normal or direction too short to be normalised reads as up, so callers get a usable axis.
Vec3 unitNormal(Vec3 normal) {
    return normal.sqrLength() > 1e-8f ? normal.normalized() : Vec3::up();
}

}  // namespace

float WorldEffects::random(float low, float high) {
    // splitmix64: the effects' own numbers.
    std::uint64_t z = (seed_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits turn into a float without rounding, so the share of the range stays below 1
    // before it is scaled.
    return low + (high - low) * static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

Vec3 WorldEffects::around(Vec3 axis, float spread) {
    // A height picked evenly and an angle round the axis give a direction spread evenly over the
    // unit sphere. Added to a unit `axis` after scaling by `spread`, it tilts the result: with 0.8
    // the lean is at most the angle whose sine is 0.8, about 53 degrees.
    const float z = random(-1, 1), theta = random(0, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    const Vec3 any{r * std::cos(theta), z, r * std::sin(theta)};
    return (axis + any * spread).normalized();
}

void WorldEffects::offer(const PointFlash& flash, float priority) {
    // A radius of 0 means no light is held yet, so the first offer is taken whatever its priority.
    // After that a tie keeps the earlier one.
    if (flash_.radius > 0 && priority <= flashPriority_) return;
    flash_ = flash;
    flashPriority_ = priority;
}

void WorldEffects::update(engine::Runtime& runtime, const engine::Camera& camera, bool snowy) {
    const engine::Time& clock = runtime.time();
    // A new scene starts with a clean world.
    if (clock.sceneLoadTime != sceneStart_ || clock.time < lastTime_) {
        particles_.clear();
        decals_ = {};
        kick_ = 0;
        // An age of the full light time marks the stored blast light as spent, so a blast of the
        // last scene does not shine into this one.
        blastAge_ = kBlastLightSeconds;
        sceneStart_ = clock.sceneLoadTime;
    }
    // A frame drawn again (a screenshot of what the window showed) shows what it showed.
    if (clock.frameCount == lastFrame_ && clock.time == lastTime_) return;
    // Time may have gone back with a new scene; that counts as a step of zero. While the game is
    // paused the step is zero too, but the quads below are still rebuilt for the camera's present
    // view.
    const float seconds = std::max(0.0f, static_cast<float>(clock.time - lastTime_));
    lastTime_ = clock.time;
    particles_.step(seconds);
    decals_.step(seconds);
    // Exponential decay gives the same result however the time is cut into frames: after 0.1 s
    // about 27% of the kick is left.
    kick_ *= std::exp(-kKickRecovery * seconds);
    // Aged before the log is read, so a blast taken below starts at age 0 and shows its light at
    // full strength in its first frame.
    blastAge_ += seconds;
    // A muzzle's light lasts for one update, so the winner is chosen afresh each time.
    flash_ = {};
    flashPriority_ = 0;

    const engine::Transform& view = camera.transform();
    const Vec3 eye = view.position();
    // With the last frame seen at 100 and the clock at 200, this is 170: the 30-frame limit wins
    // over 101. An entry stamped with the present frame but logged after this call is passed over
    // by the next one, so the call belongs after the frame's shots.
    const std::int64_t from = std::max(lastFrame_ + 1, clock.frameCount - kStaleFrames);
    lastFrame_ = clock.frameCount;
    const auto& log = runtime.state<engine::EffectLog>();
    // A shot of several pellets makes a tracer each, from one muzzle in one frame: one flash,
    // one case, one kick.
    const engine::BulletTracer* previous = nullptr;
    // Each tracer is compared with the one taken just before it, so the pellets of a shot are
    // joined when they stand next to each other in the log.
    for (const engine::BulletTracer& tracer : log.tracers()) {
        if (tracer.frame < from) continue;
        const bool newShot =
            !previous || previous->frame != tracer.frame || previous->position != tracer.position;
        shot(tracer, eye, newShot);
        previous = &tracer;
    }
    for (const engine::ImpactEffect& hit : log.impacts()) {
        if (hit.frame >= from) impact(hit, snowy);
    }
    for (const engine::ExplosionEffect& blast : log.explosions()) {
        if (blast.frame >= from) explosion(blast);
    }
    if (blastAge_ < kBlastLightSeconds) {
        const float left = 1 - blastAge_ / kBlastLightSeconds;
        PointFlash fading = blast_;
        // Squared for a quick drop: halfway through, at 0.15 s, a quarter of the light is left.
        fading.color = fading.color * (left * left);
        offer(fading, kBlast);
    }

    additive_.clear();
    blended_.clear();
    decalQuads_.clear();
    // Drawn after the log is taken, so new effects show in this very frame at age 0.
    particles_.draw(eye, view.right(), view.up(), additive_, blended_);
    decals_.draw(decalQuads_);
}

void WorldEffects::shot(const engine::BulletTracer& tracer, Vec3 eye, bool newShot) {
    const Vec3 forward = unitNormal(tracer.direction);
    const Vec3 muzzle = tracer.position;
    // Further pellets of the same shot add nothing: their flash, light, case and kick came with
    // the first one.
    if (!newShot) return;
    Particle flash;
    flash.position = muzzle + forward * 0.05f;
    flash.life = 0.035f;
    flash.size = 0.22f;
    flash.endSize = 0.34f;
    flash.color = rgba(255, 226, 150);
    flash.endColor = transparent(rgba(255, 150, 60));
    flash.additive = true;
    particles_.spawn(flash);
    const float distance = engine::distance(eye, muzzle);
    // The light sits a little ahead of the muzzle. For shots that are not the player's, one 1 m
    // from the eye scores 0.5 and one 4 m away 0.2, so the nearer lights the scene.
    offer({muzzle + forward * 0.3f, kMuzzleLight, kMuzzleReach},
          tracer.fromPlayer ? kPlayerShot : 1 / (1 + distance));
    // Kicks add up faster than they settle under automatic fire; the cap keeps the gun in view.
    if (tracer.fromPlayer) kick_ = std::min(kick_ + 1, kKickMost);

    // The spent case flies out to the right of the gun, turning over as it falls.
    const Vec3 right = cross(Vec3::up(), forward).normalized();
    Particle shell;
    shell.position = muzzle - forward * kPortBehindMuzzle + Vec3::up() * 0.03f;
    shell.velocity = right * random(1.4f, 2.1f) + Vec3::up() * random(1.0f, 1.7f) +
                     forward * random(-0.3f, 0.3f);
    shell.life = 0.9f;
    shell.size = shell.endSize = 0.014f;
    shell.color = rgba(222, 178, 80);
    shell.endColor = rgba(160, 120, 52);
    shell.gravity = kGravity;
    shell.drag = 0.3f;
    // A streak's length follows its speed, so the case is drawn longer the faster it flies.
    shell.shape = ParticleShape::Streak;
    particles_.spawn(shell);
}

void WorldEffects::impact(const engine::ImpactEffect& hit, bool snowy) {
    const Surface surface = surfaceOf(hit, meshes_, snowy);
    const Vec3 n = unitNormal(hit.normal);
    // Particles start 2 cm off the surface so that their quads are not half buried in it. The
    // marks below get the bare hit point, since Decals lifts them itself.
    const Vec3 at = hit.point + n * 0.02f;
    // A puff that drifts and spreads, and bits thrown off that fall.
    auto puff = [&](int count, Color color, float size, float endSize, float speed, float life) {
        for (int i = 0; i < count; ++i) {
            Particle p;
            p.position = at;
            p.velocity = around(n, 0.8f) * random(0.3f, 1.0f) * speed;
            p.life = random(0.7f, 1.1f) * life;
            p.size = size;
            p.endSize = endSize;
            p.color = color;
            p.endColor = transparent(color);
            // Negative gravity makes the puff rise slowly while the strong drag stops its first
            // burst.
            p.gravity = -0.2f;
            p.drag = 2.5f;
            particles_.spawn(p);
        }
    };
    // Each piece draws its own speed, life and size, so a handful of them does not move as one.
    // Size stays the same through life, unlike a puff's.
    auto bits = [&](int count, Color color, Color endColor, float size, float speed, float life,
                    ParticleShape shape, bool additive) {
        for (int i = 0; i < count; ++i) {
            Particle p;
            p.position = at;
            p.velocity = around(n, 0.7f) * random(0.5f, 1.0f) * speed;
            p.life = random(0.6f, 1.0f) * life;
            p.size = p.endSize = size * random(0.6f, 1.2f);
            p.color = color;
            p.endColor = endColor;
            p.gravity = kGravity;
            p.drag = 0.5f;
            p.shape = shape;
            p.additive = additive;
            particles_.spawn(p);
        }
    };
    switch (surface) {
        case Surface::Ground:
            puff(5, rgba(156, 140, 112, 200), 0.15f, 0.6f, 1.2f, 1.0f);
            bits(5, rgba(92, 76, 56), rgba(92, 76, 56), 0.04f, 3.5f, 0.6f, ParticleShape::Chip,
                 false);
            decals_.add(hit.point, n, 0.12f, rgba(40, 34, 28, 210));
            break;
        case Surface::Snow:
            puff(7, rgba(242, 246, 252, 230), 0.2f, 0.8f, 1.4f, 1.1f);
            bits(4, rgba(250, 252, 255), transparent(rgba(250, 252, 255)), 0.04f, 3, 0.6f,
                 ParticleShape::Chip, false);
            decals_.add(hit.point, n, 0.14f, rgba(120, 132, 146, 170));
            break;
        case Surface::Metal:
            // Sparks are additive streaks: fast, short-lived and bright, with an end colour that
            // fades out as it reddens.
            bits(10, rgba(255, 236, 170), transparent(rgba(255, 140, 40)), 0.02f, 8, 0.3f,
                 ParticleShape::Streak, true);
            puff(2, rgba(120, 120, 120, 140), 0.1f, 0.35f, 0.6f, 0.6f);
            decals_.add(hit.point, n, 0.07f, rgba(28, 28, 30, 230));
            break;
        case Surface::Wood:
            bits(7, rgba(176, 130, 78), rgba(124, 88, 52), 0.035f, 4, 0.7f, ParticleShape::Chip,
                 false);
            puff(2, rgba(170, 140, 100, 150), 0.1f, 0.35f, 0.7f, 0.7f);
            decals_.add(hit.point, n, 0.08f, rgba(46, 30, 18, 230));
            break;
        case Surface::Flesh:
            // Figures move and fall: blood shows in the air, no mark stays.
            bits(8, rgba(128, 10, 10), transparent(rgba(72, 0, 0)), 0.04f, 2.5f, 0.5f,
                 ParticleShape::Chip, false);
            puff(3, rgba(140, 12, 12, 160), 0.1f, 0.35f, 0.6f, 0.35f);
            break;
    }
}

void WorldEffects::explosion(const engine::ExplosionEffect& blast) {
    const Vec3 at = blast.position;
    const Vec3 up = Vec3::up();
    // The three loops add 22 + 14 + 16 = 52 particles, a small part of the pool's 1500. They go
    // from short-lived to longer-lived: fire is gone within 0.8 s, debris within 2 s and smoke
    // within 4 s.
    for (int i = 0; i < 22; ++i) {
        Particle fire;
        fire.position = at + up * 0.6f + around(up, 1) * random(0, 0.5f);
        fire.velocity = around(up, 1) * random(2, 6);
        fire.life = random(0.45f, 0.8f);
        fire.size = random(0.7f, 1.0f);
        fire.endSize = random(2.0f, 2.6f);
        fire.color = rgba(255, 214, 128);
        fire.endColor = transparent(rgba(200, 60, 10));
        // Fire and smoke both rise through negative gravity; the drag of 3 brings the fireball to
        // a stop early so that it swells in place.
        fire.gravity = -1;
        fire.drag = 3;
        fire.additive = true;
        particles_.spawn(fire);
    }
    for (int i = 0; i < 14; ++i) {
        Particle smoke;
        smoke.position = at + up * 1.0f + around(up, 1) * random(0, 0.6f);
        // The added `up` gives the whole cloud a climb of 1 m/s on top of each puff's own scatter.
        smoke.velocity = around(up, 0.6f) * random(0.5f, 2) + up;
        smoke.life = random(2.5f, 4);
        smoke.size = random(0.9f, 1.2f);
        smoke.endSize = random(3, 4);
        smoke.color = rgba(58, 54, 50, 210);
        smoke.endColor = transparent(rgba(112, 106, 100));
        smoke.gravity = -0.4f;
        smoke.drag = 1;
        particles_.spawn(smoke);
    }
    for (int i = 0; i < 16; ++i) {
        Particle debris;
        debris.position = at + up * 0.4f;
        debris.velocity = around(up, 0.9f) * random(5, 11);
        debris.life = random(1.2f, 2);
        debris.size = debris.endSize = random(0.06f, 0.14f);
        debris.color = debris.endColor = rgba(52, 46, 40);
        debris.gravity = kGravity;
        debris.shape = ParticleShape::Chip;
        particles_.spawn(debris);
    }
    // The scorch mark lies level at the blast's position, whatever the slope there.
    decals_.add(at, up, 3, rgba(22, 20, 18, 210));
    // One blast light is kept: a second blast replaces the first one's light and starts the fade
    // again.
    blast_ = {at + up * 1.2f, kBlastLight, kBlastReach};
    blastAge_ = 0;
}

Mat4 WorldEffects::heldKick(const engine::Camera& camera) const {
    const engine::Transform& view = camera.transform();
    const Vec3 eye = view.position();
    const engine::Quat turn = engine::Quat::angleAxis(-kKickDegrees * kick_, view.right());
    const Vec3 shift = view.forward() * (-kKickBack * kick_) + view.up() * (kKickUp * kick_);
    // Read from the right: the eye is moved to the origin, the turn happens there, and the result
    // goes back with the shift added. Without the first move the gun would swing about the world's
    // origin. At the cap of 1.6 the shift is 5.6 cm back and about 1.3 cm up; at 0 the whole is
    // the identity.
    return Mat4::trs(eye + shift, turn, Vec3::one()) *
           Mat4::trs(-eye, engine::Quat::identity(), Vec3::one());
}

}  // namespace client
