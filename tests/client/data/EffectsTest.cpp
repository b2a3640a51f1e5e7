// The window's drawing of shots and blasts, without a window: what an impact's surface is, how
// long a shot's light and a mark last, and the held gun's kick.
#include <gtest/gtest.h>

#include "client/WorldBatches.h"
#include "client/effects/Decals.h"
#include "client/effects/Surfaces.h"
#include "client/effects/WorldEffects.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectLog.h"
#include "engine/render/MeshRenderer.h"
#include "support/NamedCases.h"

namespace client {
namespace {

using support::PrintTo;

// Puts shots and blasts into the runtime's EffectLog by hand and checks what WorldEffects makes of
// them: the one light of the frame, the particles and the kick of the held gun. A record carries
// the number of the frame it was made in, so it has to be added after that frame's step and before
// the update meant to show it. Surfaces are judged straight from an impact, and decals are aged on
// their own with no runtime.
constexpr float kFrame = 1.0f / 60;

class EffectsTest : public ::testing::Test {
protected:
    EffectsTest() : meshes(MeshLibrary::load(std::filesystem::path(DUNMERE_DATA_DIR) / "Meshes")) {
        camera = &runtime.createObject("Camera").addComponent<engine::Camera>();
        runtime.step(kFrame);
    }

    // Stamps the shot with the current frame count, so it belongs to the frame last stepped; after
    // another step it is an old one.
    void shoot(engine::Vec3 muzzle, bool fromPlayer) {
        runtime.state<engine::EffectLog>().add(
            engine::BulletTracer{{0, 0, 1}, muzzle, 20, 0, fromPlayer, runtime.time().frameCount});
    }
    // A frame stepped and drawn.
    void frame() {
        // The step comes first, so a shot added before this call is already a frame old when the
        // update reads the log.
        runtime.step(kFrame);
        effects.update(runtime, *camera, false);
    }

    engine::Runtime runtime;
    engine::Log log_;
    MeshLibrary meshes;
    engine::Camera* camera;
    // Stays below meshes: members are built in the order they are declared, and this one is built
    // from meshes.
    WorldEffects effects{meshes};
};

struct SurfaceCase {
    const char* name;
    const char* mesh;  // on the hit object; empty: none (the terrain)
    // Puts the collider on a child of the object with the mesh, so the mesh has to be looked for
    // above the collider.
    bool meshOnParent;
    bool flesh;
    bool snowy;
    Surface expected;
};

class SurfaceTest : public EffectsTest, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(SurfaceTest, AnImpactShowsWhatItHit) {
    const SurfaceCase& c = GetParam();
    engine::Object& holder = runtime.createObject("Holder");
    // Without a parent case both names mean one object, which then holds the mesh and the collider
    // together.
    engine::Object& hit = c.meshOnParent ? runtime.createObject("Part", &holder) : holder;
    if (*c.mesh) holder.addComponent<engine::MeshRenderer>().mesh = c.mesh;
    auto& collider = hit.addComponent<engine::BoxCollider>();
    engine::ImpactEffect impact;
    impact.collider = &collider;
    impact.flesh = c.flesh;
    EXPECT_EQ(surfaceOf(impact, meshes, c.snowy), c.expected);
}

// Snow counts only where no mesh was hit: with it set, the pine stays Wood and the rock stays
// Ground, while bare terrain turns from Ground to Snow. Flesh goes before both the soldier's mesh
// and the snow.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, SurfaceTest,
    ::testing::Values(SurfaceCase{"Crate", "crate", false, false, false, Surface::Wood},
                      SurfaceCase{"Barrel", "barrel", false, false, false, Surface::Metal},
                      SurfaceCase{"PineByItsBark", "pine", false, false, true, Surface::Wood},
                      SurfaceCase{"RockInSnowIsStone", "rock", false, false, true, Surface::Ground},
                      SurfaceCase{"Terrain", "", false, false, false, Surface::Ground},
                      SurfaceCase{"SnowyTerrain", "", false, false, true, Surface::Snow},
                      SurfaceCase{"FigureBleeds", "soldier", false, true, true, Surface::Flesh},
                      SurfaceCase{"MeshAboveTheCollider", "fuel_tank", true, false, false,
                                  Surface::Metal}),
    support::CaseName());

TEST_F(EffectsTest, AShotLightsOneFrameAndItsPelletsMakeOneCase) {
    // Six records with one muzzle and one frame number stand for a single shot; counted singly
    // they would leave twelve particles, not two.
    for (int pellet = 0; pellet < 6; ++pellet) shoot({0, 1, 0}, true);
    effects.update(runtime, *camera, false);
    EXPECT_GT(effects.flash().radius, 0);
    EXPECT_EQ(effects.particles().size(), 2u) << "one flash and one spent case";
    EXPECT_TRUE(effects.kicking());
    effects.update(runtime, *camera, false);
    EXPECT_GT(effects.flash().radius, 0) << "the same frame drawn again shows it again";
    frame();
    EXPECT_EQ(effects.flash().radius, 0) << "the muzzle's light lasts its frame";
    // With the frame above this makes 31 frames, about 0.52 seconds, just past the half second the
    // kick may last.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FALSE(effects.kicking()) << "the gun settles in half a second";
}

TEST_F(EffectsTest, TheNearestShotLightsTheFrameAndTheBlastOutshinesBoth) {
    shoot({0, 1, 40}, false);
    shoot({0, 1, 5}, false);
    effects.update(runtime, *camera, false);
    // The muzzles lie at 5 and 40 along z, so a value under 10 can only come from the nearer one.
    EXPECT_LT(effects.flash().position.z, 10) << "the nearer muzzle";
    // A new frame leaves the first two shots behind, so only the blast and the player's shot below
    // compete for the light.
    runtime.step(kFrame);
    runtime.state<engine::EffectLog>().add(
        engine::ExplosionEffect{{0, 0, 30}, runtime.time().frameCount});
    shoot({0, 1, 2}, true);
    effects.update(runtime, *camera, false);
    // The blast at 30 wins over the player's muzzle at 2, although it is much farther off.
    EXPECT_GT(effects.flash().position.z, 25) << "the blast";
    const float first = effects.flash().color.x;
    frame();
    EXPECT_LT(effects.flash().color.x, first) << "it fades";
    // Unlike a muzzle's light, the blast's outlives its frame; it must be out after 21 frames,
    // 0.35 seconds.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(effects.flash().radius, 0);
}

// Marks fade over their last seconds and go; past the cap a new one takes the oldest's place.
TEST(DecalsTest, MarksFadeAndTheOldestGiveWay) {
    Decals decals;
    const engine::Color mark{0, 0, 0, 1};
    for (std::size_t i = 0; i < Decals::kCapacity; ++i) decals.add({}, {0, 1, 0}, 0.1f, mark);
    // Ages the full set by six seconds, so the ten marks added next are clearly the younger ones
    // and replace ten of these without raising the count.
    decals.step(6);
    for (int i = 0; i < 10; ++i) decals.add({}, {0, 1, 0}, 0.1f, mark);
    EXPECT_EQ(decals.size(), Decals::kCapacity);
    // The old marks reach kSeconds here and go, while the last ten are six seconds short of it.
    decals.step(Decals::kSeconds - 6);
    EXPECT_EQ(decals.size(), 10u) << "the first ones are gone, the last ten stay";
    decals.step(Decals::kSeconds - Decals::kFadeSeconds / 2 - 6);
    std::vector<BillboardVertex> quads;
    decals.draw(quads);
    // Each mark is drawn as two triangles, six vertices.
    ASSERT_EQ(quads.size(), 10u * 6);
    EXPECT_NEAR(quads.front().color.a, 0.5f, 0.01f) << "half way through its fading";
}

TEST_F(EffectsTest, TheKickMovesOnlyWhatTheCameraCarries) {
    const ModelLibrary models = ModelLibrary::load(meshes, {}, log_);
    WorldBatches batches(meshes, models);
    engine::Object& gun = runtime.createObject("Gun", &camera->object());
    gun.transform().setLocalPosition({0.2f, -0.2f, 0.5f});
    gun.addComponent<engine::MeshRenderer>().mesh = "barrel";
    auto& ground = runtime.createObject("Ground").addComponent<engine::MeshRenderer>();
    ground.mesh = "crate";
    // Collects the scene anew and lists the matrix of every copy, with null for no kick. The two
    // lists are compared index by index, so both runs must hand out the copies in the same order.
    const auto placements = [&](const Mat4* held) {
        batches.collect(runtime, *camera, held);
        std::vector<std::array<float, 16>> found;
        for (const std::size_t batch : batches.filled()) {
            for (const Instance& copy : batches.instances(batch)) found.push_back(copy.model);
        }
        return found;
    };
    const auto still = placements(nullptr);
    shoot({0, 1, 0}, true);
    effects.update(runtime, *camera, false);
    const Mat4 kick = effects.heldKick(*camera);
    const auto kicked = placements(&kick);
    ASSERT_EQ(still.size(), kicked.size());
    std::size_t moved = 0;
    for (std::size_t i = 0; i < still.size(); ++i) moved += still[i] != kicked[i];
    // A model is drawn as one copy for each primitive of each node, so the barrel's primitives
    // give the number of matrices that should move.
    std::size_t barrelCopies = 0;
    for (const ModelNode& node : models.model(*meshes.mesh("barrel"))->nodes) {
        barrelCopies += node.primitives.size();
    }
    EXPECT_EQ(moved, barrelCopies) << "the gun's copies, not the ground's";
}

}  // namespace
}  // namespace client
