// What the client reads from data and gathers to draw from the engine's render state, without
// a window or a sound device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "client/WorldBatches.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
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

// Gathers draw data from a small runtime scene and checks it against numbers worked out from the
// mesh and model libraries. The fixture tests put renderers into the runtime, call collect with
// the fixture's camera, and then read the filled batches, joint matrices or quads. What they read
// is the result of the latest collect, so a changed scene must be collected again before it is
// checked. The last test needs no scene: it writes small XML files to a temporary folder and loads
// a MeshLibrary from them.
class WorldBatchesTest : public ::testing::Test {
protected:
    WorldBatchesTest()
        : meshes(MeshLibrary::load(std::filesystem::path(DUNMERE_DATA_DIR) / "Meshes")),
          models(ModelLibrary::load(meshes, {}, log)),
          batches(meshes, models) {
        camera = &runtime.createObject("Camera").addComponent<engine::Camera>();
    }

    // Counts one per primitive rather than one per object: a single visible mesh with three
    // primitives adds three to the total.
    std::size_t copies() const {
        std::size_t total = 0;
        for (const std::size_t batch : batches.filled()) total += batches.instances(batch).size();
        return total;
    }
    std::size_t firstBatch(const char* mesh, const char* texture = "") const {
        std::size_t first = 0;
        // The model call writes the number of the model's first batch through its second argument.
        // The mesh name must be known, since the lookup's result is dereferenced unchecked.
        models.model(*meshes.mesh(mesh, texture), &first);
        return first;
    }
    // The copies of the first primitive of node `node` of mesh `mesh`.
    const std::vector<Instance>& nodeCopies(const char* mesh, const char* node) const {
        std::size_t batch = firstBatch(mesh);
        for (const ModelNode& n : models.model(*meshes.mesh(mesh))->nodes) {
            if (n.name == node) break;
            batch += n.primitives.size();
        }
        return batches.instances(batch);
    }

    // Members are constructed in this order whatever the initialiser list says: models needs
    // meshes and log, and batches needs meshes and models, so keep each below what it is built
    // from.
    engine::Runtime runtime;
    engine::Log log;
    MeshLibrary meshes;
    ModelLibrary models;
    WorldBatches batches;
    engine::Camera* camera;
};

TEST_F(WorldBatchesTest, HiddenRenderersAndInactiveObjectsAreNotDrawn) {
    auto& crate = runtime.createObject("Crate").addComponent<engine::MeshRenderer>();
    crate.mesh = "crate";
    auto& hidden = runtime.createObject("Hidden").addComponent<engine::MeshRenderer>();
    hidden.mesh = "crate";
    hidden.setEnabled(false);
    auto& shadow = runtime.createObject("Shadow").addComponent<engine::MeshRenderer>();
    shadow.mesh = "crate";
    // This renderer stays enabled on an active object; its shadow mode alone must keep it out.
    shadow.shadowCastingMode = engine::ShadowCastingMode::ShadowsOnly;
    engine::Object& group = runtime.createObject("Group");
    engine::Object& child = runtime.createObject("Child", &group);
    child.addComponent<engine::MeshRenderer>().mesh = "crate";
    // The child is not switched off itself, so collect has to respect an inactive parent as well.
    group.setActive(false);
    batches.collect(runtime, *camera);
    // The expected total is worked out from the model, so the test holds however many parts the
    // crate has. Any of the three hidden crates slipping through would raise the total above it.
    std::size_t crateBatches = 0;
    for (const ModelNode& node : models.model(*meshes.mesh("crate"))->nodes) {
        crateBatches += node.primitives.size();
    }
    EXPECT_EQ(copies(), crateBatches) << "one copy of each of the crate's primitives";
}

TEST_F(WorldBatchesTest, EveryFigureIsOneCopyInEachBatchOfItsModel) {
    for (int i = 0; i < 4; ++i) {
        runtime.createObject("Soldier").addComponent<engine::SkinnedMeshRenderer>().mesh =
            "soldier";
    }
    batches.collect(runtime, *camera);
    ASSERT_FALSE(batches.filled().empty());
    for (const std::size_t batch : batches.filled()) {
        EXPECT_EQ(batches.instances(batch).size(), 4u) << "batch " << batch;
    }
    // Four figures drawn as the marker box would also give four copies per batch, so this shows
    // that the soldier mesh itself was found.
    EXPECT_TRUE(batches.unknownMeshes().empty());
}

// A ragdoll's limb lies where its body does, turned as it is, and what hangs from it follows;
// the others where the pose puts them.
TEST_F(WorldBatchesTest, ALimbCarriedByABodyIsDrawnAtThatBody) {
    engine::Object& figure = runtime.createObject("Dead");
    // Off the origin, so that mixing up world space and the figure's own space would shift the
    // results by 1 m.
    figure.transform().setPosition({1, 0, 0});
    auto& renderer = figure.addComponent<engine::SkinnedMeshRenderer>();
    renderer.mesh = "soldier_body";
    engine::Object& arm = runtime.createObject("rightArm", &figure);
    // This is a world position although the arm has a parent: the shoulder is expected at x = 5,
    // not 6.
    arm.transform().setPosition({5, 0.2f, 2});
    arm.transform().setRotation(engine::Quat::euler(0, 0, 90));
    renderer.bones.push_back({"rightArm", arm});
    batches.collect(runtime, *camera);
    const Model* model = models.model(*meshes.mesh("soldier_body"));
    // Where a joint is in the world: its skin matrix undoes the bind, the figure's placement is
    // 1 m along x.
    const auto jointAt = [&](const char* name, engine::Vec3 bound) {
        // The index j serves two parallel lists: the skin's joints, which hold node numbers, and
        // the matrices collected for the model.
        for (std::size_t j = 0; j < model->skin.joints.size(); ++j) {
            if (model->nodes[static_cast<std::size_t>(model->skin.joints[j])].name == name) {
                return batches.joints().at(model).at(j).transformPoint(bound) +
                       engine::Vec3{1, 0, 0};
            }
        }
        ADD_FAILURE() << name;
        return engine::Vec3{};
    };
    const engine::Vec3 shoulder = jointAt("rightArm", {0.31f, 1.48f, 0});
    EXPECT_NEAR(shoulder.x, 5, 1e-3f);
    EXPECT_NEAR(shoulder.y, 0.2f, 1e-3f);
    EXPECT_NEAR(shoulder.z, 2, 1e-3f);
    // The arm's own down (-y) is the world's +x once turned 90 degrees about z.
    const engine::Vec3 elbow = jointAt("rightForearm", {0.31f, 1.17f, 0});
    // No body carries the forearm, so it follows the arm. It is bound 1.48 - 1.17 = 0.31 m below
    // the shoulder, and the turn lays that length along x: 5 + 0.31 = 5.31, with the height still
    // 0.2.
    EXPECT_NEAR(elbow.x, 5.31f, 1e-3f);
    EXPECT_NEAR(elbow.y, 0.2f, 1e-3f);
    EXPECT_NEAR(jointAt("head", {0, 1.56f, 0}).y, 1.56f, 1e-3f) << "the head stands in its pose";
}

// The hunting grounds share one material per kind; a season swaps its texture name.
TEST_F(WorldBatchesTest, TheTextureOfAMaterialPicksTheMeshsLookForIt) {
    auto& ground = runtime.createObject("Ground").addComponent<engine::MeshRenderer>();
    ground.mesh = "terrain";
    const engine::MaterialPtr material = engine::makeMaterial("Standard", "ground");
    ground.setMaterial(material);
    // Changes the material the renderer already holds and collects again, so the look must be
    // chosen afresh at each collect, not once when the material is set.
    const auto drawnBatch = [&](const char* texture) {
        material->mainTexture = texture;
        batches.collect(runtime, *camera);
        return batches.filled().at(0);
    };
    // Were both looks the same batch, the checks below could not tell a swapped texture from an
    // ignored one.
    EXPECT_NE(firstBatch("terrain", "snow_ground"), firstBatch("terrain"));
    EXPECT_EQ(drawnBatch("snow_ground"), firstBatch("terrain", "snow_ground"));
    EXPECT_EQ(drawnBatch("spring_ground"), firstBatch("terrain")) << "no look of its own";
    EXPECT_EQ(drawnBatch(""), firstBatch("terrain"));
}

// A tree far from the view is drawn as its coarser mesh, in its season's look.
TEST_F(WorldBatchesTest, ADistantTreeIsItsFarMeshInTheSameLook) {
    auto& tree = runtime.createObject("Tree").addComponent<engine::MeshRenderer>();
    tree.mesh = "pine";
    const engine::MaterialPtr material = engine::makeMaterial("Standard", "trees");
    tree.setMaterial(material);
    const auto drawnBatch = [&](float distance, const char* texture) {
        material->mainTexture = texture;
        tree.transform().setPosition({0, 0, distance});
        batches.collect(runtime, *camera);
        return batches.filled().at(0);
    };
    const float farFrom = meshes.mesh("pine")->farFrom;
    // With a limit of zero the near case would put the tree at z = -1 and prove nothing about the
    // switch, which is tested 1 m either side of the limit.
    ASSERT_GT(farFrom, 0);
    EXPECT_EQ(drawnBatch(farFrom - 1, ""), firstBatch("pine"));
    EXPECT_EQ(drawnBatch(farFrom + 1, ""), firstBatch("pine_far"));
    EXPECT_EQ(drawnBatch(farFrom + 1, "snow_trees"), firstBatch("pine_far", "snow_trees"));
    EXPECT_NE(firstBatch("pine_far", "snow_trees"), firstBatch("pine_far"));
}

TEST_F(WorldBatchesTest, AnUnknownMeshIsDrawnAsTheMarkerBoxAndNamed) {
    runtime.createObject("Odd").addComponent<engine::MeshRenderer>().mesh = "no_such_mesh";
    batches.collect(runtime, *camera);
    // Comparing the whole list also shows that nothing else was drawn, and it relies on the marker
    // being a single primitive.
    EXPECT_EQ(batches.filled(), std::vector<std::size_t>{firstBatch(MeshLibrary::kUnknown)});
    EXPECT_EQ(batches.unknownMeshes().count("no_such_mesh"), 1u);
}

TEST_F(WorldBatchesTest, AnimatorParametersPickThePoseAndADeadFigureLiesDown) {
    engine::Object& soldier = runtime.createObject("Soldier");
    soldier.addComponent<engine::SkinnedMeshRenderer>().mesh = "soldier";
    auto& animator = soldier.addComponent<engine::Animator>();
    // Each change fades in and a fall takes its time: the height a second after it.
    auto headHeight = [&] {
        // Twenty steps of 0.05 s make up that second.
        for (int frame = 0; frame < 20; ++frame) {
            runtime.step(0.05f);
            batches.collect(runtime, *camera);
        }
        // The neck, where the head turns, placed by the head's joint.
        const Model* model = models.model(*meshes.mesh("soldier"));
        for (std::size_t j = 0; j < model->skin.joints.size(); ++j) {
            if (model->nodes[static_cast<std::size_t>(model->skin.joints[j])].name == "head") {
                // The figure stands at the origin, so the matrix's result needs no offset to be a
                // world height.
                return batches.joints().at(model).at(j).transformPoint({0, 1.56f, 0}).y;
            }
        }
        // Reached only if the model has no head joint; the standing check then fails.
        return 0.0f;
    };
    const float standing = headHeight();
    animator.setBool("isCrouch", true);
    const float crouching = headHeight();
    // The crouch flag is still set, so death has to win over it.
    animator.setBool("Death", true);
    const float dead = headHeight();
    EXPECT_GT(standing, 1.4f);
    EXPECT_LT(crouching, standing - 0.3f);
    EXPECT_LT(dead, 0.6f);
}

TEST_F(WorldBatchesTest, TracersAndBurstsBecomeCameraFacingQuads) {
    auto& line = runtime.createObject("Tracer").addComponent<engine::LineRenderer>();
    line.setMaterial(engine::makeMaterial("Particles/Additive"));
    // Two points make one segment, hence one quad of six vertices. The additive material sends it
    // to a different list from the burst, whose additive flag is off.
    line.setPositions({{0, 1, 5}, {0, 1, 50}});
    auto& burst = runtime.createObject("Impact").addComponent<engine::ParticleSystem>();
    burst.additive = false;
    burst.burstCount = 6;
    burst.play(false);
    batches.collect(runtime, *camera);
    EXPECT_EQ(batches.additive().size(), 6u) << "one quad of two triangles";
    // Six particles of six vertices each, 36 in all.
    EXPECT_EQ(batches.blended().size(), 6u * 6u);
    burst.stop(false);
    batches.collect(runtime, *camera);
    EXPECT_TRUE(batches.blended().empty()) << "a stopped burst is gone";
}

// A damaged file is left out with its file, line and fault; the other file of the folder is
// still read, and every mesh is the stand-in box.
TEST(MeshLibraryTest, AFaultInTheDataNamesTheFileAndLineAndLeavesTheFileOut) {
    support::TempFolder folder;
    const std::string meshes = (folder.path() / "Meshes.xml").string();
    std::ofstream(meshes) << "<Meshes>\n<Mesh name='a'>\n<Part shape='cone'/></Mesh></Meshes>";
    std::ofstream(folder.path() / "Poses.xml") << "<Poses><Pose clip='walk'/></Poses>";
    const MeshLibrary library = MeshLibrary::load(folder.path());
    EXPECT_EQ(library.damaged(),
              std::vector<std::string>{meshes + ", line 3: unknown shape 'cone'"});
    // One bad part costs the whole mesh, not just that part.
    EXPECT_EQ(library.mesh("a"), nullptr);
    EXPECT_NE(library.mesh(MeshLibrary::kUnknown), nullptr);
    EXPECT_NE(library.pose("walk"), nullptr);

    std::ofstream(meshes) << "<Meshes>\n<Mesh name='a'";
    // Well-formed XML this time, so the root's name is the only fault.
    std::ofstream(folder.path() / "Poses.xml") << "<Other/>";
    const MeshLibrary cut = MeshLibrary::load(folder.path());
    ASSERT_EQ(cut.damaged().size(), 2u);
    // Finding the text at position 0 means the message starts with it; the wording after the line
    // number is left open.
    EXPECT_EQ(cut.damaged()[0].rfind(meshes + ", line 2: ", 0), 0u) << cut.damaged()[0];
    EXPECT_NE(cut.damaged()[1].find("the root is <Other>, not <Poses>"), std::string::npos)
        << cut.damaged()[1];
}

}  // namespace
}  // namespace client
