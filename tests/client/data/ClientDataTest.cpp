// What the client reads from data and gathers to draw from the engine's render state, without
// a window or a sound device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "client/SoundBank.h"
#include "client/WorldBatches.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/TempFolder.h"

namespace client {
namespace {

// Gives each test a fresh runtime with one camera, and batches built on the project's real mesh
// data. A test creates renderers, calls batches.collect and then reads the lists it filled.
class WorldBatchesTest : public ::testing::Test {
protected:
    WorldBatchesTest()
        : meshes(MeshLibrary::load(std::filesystem::path(DUNMERE_DATA_DIR) / "Meshes")),
          batches(meshes) {
        camera = &runtime.createObject("Camera").addComponent<engine::Camera>();
    }

    // Adds up the instances of each shape. Shape::Count must stay the last enumerator, because the
    // loop uses it as the end of the range.
    std::size_t parts() const {
        std::size_t total = 0;
        for (int shape = 0; shape < static_cast<int>(Shape::Count); ++shape) {
            total += batches.instances(static_cast<Shape>(shape)).size();
        }
        return total;
    }

    engine::Runtime runtime;
    // Must be declared before batches, whose constructor takes it: members are initialised in
    // declaration order, not in the order of the initialiser list.
    MeshLibrary meshes;
    WorldBatches batches;
    engine::Camera* camera;
};

// Four crates are made but only the first may be drawn: the others are disabled, cast shadows
// only, or sit under an inactive parent.
TEST_F(WorldBatchesTest, HiddenRenderersAndInactiveObjectsAreNotDrawn) {
    auto& crate = runtime.createObject("Crate").addComponent<engine::MeshRenderer>();
    crate.mesh = "crate";
    auto& hidden = runtime.createObject("Hidden").addComponent<engine::MeshRenderer>();
    hidden.mesh = "crate";
    hidden.setEnabled(false);
    auto& shadow = runtime.createObject("Shadow").addComponent<engine::MeshRenderer>();
    shadow.mesh = "crate";
    shadow.shadowCastingMode = engine::ShadowCastingMode::ShadowsOnly;
    engine::Object& group = runtime.createObject("Group");
    engine::Object& child = runtime.createObject("Child", &group);
    child.addComponent<engine::MeshRenderer>().mesh = "crate";
    // Only the parent is switched off. The child's own flag stays as it was, so collect has to
    // respect the state of the whole hierarchy.
    group.setActive(false);
    batches.collect(runtime, *camera);
    // The count of 1 also relies on the crate mesh consisting of a single box.
    EXPECT_EQ(batches.instances(Shape::Box).size(), 1u);
}

TEST_F(WorldBatchesTest, EveryPartOfEveryFigureGoesIntoTheBatchOfItsShape) {
    for (int i = 0; i < 3; ++i) {
        runtime.createObject("Soldier").addComponent<engine::SkinnedMeshRenderer>().mesh =
            "soldier";
    }
    batches.collect(runtime, *camera);
    // The expected number comes from the loaded mesh, so adding a part to the soldier in the data
    // does not break the test.
    const std::size_t perSoldier = meshes.mesh("soldier")->parts.size();
    EXPECT_EQ(parts(), 3 * perSoldier);
    EXPECT_FALSE(batches.instances(Shape::Sphere).empty()) << "the heads";
    EXPECT_TRUE(batches.unknownMeshes().empty());
}

// The hunting grounds share one material per kind; a season swaps its texture name.
TEST_F(WorldBatchesTest, TheTextureOfAMaterialPicksTheMeshsLookForIt) {
    auto& ground = runtime.createObject("Ground").addComponent<engine::MeshRenderer>();
    ground.mesh = "terrain";
    const engine::MaterialPtr material = engine::makeMaterial("Standard", "ground");
    ground.setMaterial(material);
    // Sets the texture on the shared material and collects again. Each collect must replace the
    // earlier instances: otherwise index 0 would still hold the snow colour when the spring
    // texture is checked.
    const auto drawnColor = [&](const char* texture) {
        material->mainTexture = texture;
        batches.collect(runtime, *camera);
        return batches.instances(Shape::Box).at(0).color;
    };
    const engine::Color plain = meshes.mesh("terrain")->parts.at(0).color;
    const engine::Color snow = meshes.mesh("terrain", "snow_ground")->parts.at(0).color;
    // Guards the checks below, which compare only the red channel and would prove nothing if both
    // looks had the same red.
    EXPECT_NE(snow.r, plain.r);
    EXPECT_EQ(drawnColor("snow_ground").r, snow.r);
    EXPECT_EQ(drawnColor("spring_ground").r, plain.r) << "no look of its own: the plain mesh";
    EXPECT_EQ(drawnColor("").r, plain.r);
}

TEST_F(WorldBatchesTest, AnimatorParametersPickThePoseAndADeadFigureLiesDown) {
    engine::Object& soldier = runtime.createObject("Soldier");
    soldier.addComponent<engine::SkinnedMeshRenderer>().mesh = "soldier";
    auto& animator = soldier.addComponent<engine::Animator>();
    auto headHeight = [&] {
        batches.collect(runtime, *camera);
        // The matrix is stored column by column, so the translation is the fourth column and its y
        // sits at 3 * 4 + 1 = 13. The first sphere of the soldier serves as the head.
        return batches.instances(Shape::Sphere).front().model[13];  // translation y
    };
    const float standing = headHeight();
    animator.setBool("isCrouch", true);
    const float crouching = headHeight();
    // isCrouch is still true here, so this also checks that death takes precedence over crouching.
    animator.setBool("Death", true);
    const float dead = headHeight();
    EXPECT_GT(standing, 1.5f);
    EXPECT_LT(crouching, standing - 0.3f);
    EXPECT_LT(dead, 0.6f);
}

TEST_F(WorldBatchesTest, TracersAndBurstsBecomeCameraFacingQuads) {
    auto& line = runtime.createObject("Tracer").addComponent<engine::LineRenderer>();
    line.setMaterial(engine::makeMaterial("Particles/Additive"));
    line.setPositions({{0, 1, 5}, {0, 1, 50}});
    auto& burst = runtime.createObject("Impact").addComponent<engine::ParticleSystem>();
    // Sends the burst to the blended list. The additive list then holds the tracer alone, and its
    // count stays exact.
    burst.additive = false;
    burst.burstCount = 6;
    burst.play(false);
    batches.collect(runtime, *camera);
    EXPECT_EQ(batches.additive().size(), 6u) << "one quad of two triangles";
    // Six particles with six vertices each make 36.
    EXPECT_EQ(batches.blended().size(), 6u * 6u);
    burst.stop(false);
    batches.collect(runtime, *camera);
    EXPECT_TRUE(batches.blended().empty()) << "a stopped burst is gone";
}

// Loads a folder with an unknown shape and then one with cut-off XML. Both must end in
// std::runtime_error, and the first message has to name the file and the offending value.
TEST(MeshLibraryTest, AFaultInTheDataNamesTheFile) {
    support::TempFolder folder;
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before load reads it.
    std::ofstream(folder.path() / "Meshes.xml")
        << "<Meshes><Mesh name='a'><Part shape='cone'/></Mesh></Meshes>";
    // A valid, empty pose file, so that the fault can only come from Meshes.xml.
    std::ofstream(folder.path() / "Poses.xml") << "<Poses/>";
    try {
        MeshLibrary::load(folder.path());
        FAIL() << "a cone is no shape";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Meshes.xml"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("cone"), std::string::npos) << error.what();
    }
    // Opening the file again truncates it, so nothing of the first version remains.
    std::ofstream(folder.path() / "Meshes.xml") << "<Meshes><Mesh name='a'";
    EXPECT_THROW(MeshLibrary::load(folder.path()), std::runtime_error);
}

// Largest absolute sample, or 0 for an empty clip. The work is done in int because the magnitude
// of -32768 is 32768, which does not fit into 16 bits.
int peak(const std::vector<std::int16_t>& samples) {
    int loudest = 0;
    for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    return loudest;
}

TEST(SoundBankTest, EveryRecipeSoundsAndAnUnknownClipFallsBackToABlip) {
    const SoundBank bank =
        SoundBank::load(std::filesystem::path(DUNMERE_DATA_DIR) / "Sounds" / "Sounds.xml");
    // A clip is checked only if it is named here. The limit of 1000 is about 3 % of full scale:
    // enough to rule out silence without fixing a loudness.
    for (const char* clip : {"rifle_shot", "sniper_shot", "barrel_explosion", "campaign_music",
                             "click", "enemy_gunshot", "footstep", "mission_complete"}) {
        EXPECT_GT(peak(bank.samples(clip)), 1000) << clip;
    }
    EXPECT_FALSE(bank.has("no_such_clip"));
    EXPECT_GT(peak(bank.samples("no_such_clip")), 1000);
}

}  // namespace
}  // namespace client
