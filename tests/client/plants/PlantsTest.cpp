// The plants that dress the ground: where they grow (never on a way or against a wall), that
// a ground always grows the same ones, and how many of them a frame draws.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include "client/WorldBatches.h"
#include "client/model/ModelLibrary.h"
#include "client/plants/PlantScatter.h"
#include "client/plants/Plants.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/TerrainRenderer.h"
#include "support/NamedCases.h"
#include "support/TempFolder.h"

namespace client {
namespace {

namespace fs = std::filesystem;
using support::PrintTo;

constexpr int kSide = 31;  // samples a side, 2 m apart: 60 x 60 m
constexpr float kCell = 2;

// Calls height with metres, not sample numbers, and stores row by row: row 3, column 5 asks for x
// = 10, z = 6 and lands at index 3 * 31 + 5 = 98. Heights and openness are both made this way.
std::shared_ptr<const engine::HeightField> field(float (*height)(float x, float z)) {
    std::vector<float> heights;
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            heights.push_back(
                height(static_cast<float>(column) * kCell, static_cast<float>(row) * kCell));
        }
    }
    return std::make_shared<const engine::HeightField>(kSide, kSide, kCell, std::move(heights));
}

float level(float, float) {
    return 0;
}
// A way 10 m wide along z at x = 30, open from 8 m off its middle.
float openBesideTheWay(float x, float) {
    // Gives 0 up to 5 m from the middle and 1 from 8 m on. At x = 36.5, halfway between the two,
    // it gives 0.5.
    return engine::smoothstep(5, 8, std::abs(x - 30));
}
float allOpen(float, float) {
    return 1;
}

// Makes a set of one kind. The mesh is always overwritten, and a density of 0 counts as not given
// and becomes 0.5, so a case cannot ask for a density of 0 through here.
PlantSet grass(PlantKind kind = {}) {
    kind.mesh = "tuft";
    if (kind.density == 0) kind.density = 0.5f;
    return {"", {kind}};
}

// Answers whether something solid lies within the given clearance of a point; here nothing ever
// does.
const Blocked kNothingSolid = [](engine::Vec3, float) { return false; };

TEST(PlantScatterTest, GrowsAsThickAsItsDensityOnOpenLevelGround) {
    const auto spots = scatterPlants(*field(level), allOpen, grass(), kNothingSolid);
    // Half a plant for each of 3600 square metres is 1800, and a tenth either way allows 1620 to
    // 1980.
    const float expected = 0.5f * 60 * 60;
    EXPECT_NEAR(static_cast<float>(spots.size()), expected, expected * 0.1f);
    int ranked = 0;
    // Ranks have to be spread evenly from 0 to 1, so that drawing those below 0.35 keeps about 35
    // in 100: some 630 of 1800, give or take 90.
    for (const PlantSpot& spot : spots) ranked += spot.rank < 0.35f;
    EXPECT_NEAR(ranked, 0.35 * static_cast<double>(spots.size()), 0.05 * spots.size())
        << "a low quality's share of the plants";
}

TEST(PlantScatterTest, TheSameGroundGrowsTheSamePlantsAndAnotherOthers) {
    const auto once = scatterPlants(*field(level), allOpen, grass(), kNothingSolid);
    const auto again = scatterPlants(*field(level), allOpen, grass(), kNothingSolid);
    ASSERT_EQ(once.size(), again.size());
    // Each run builds its own height field, so equal plants cannot come from sharing one object.
    // Order counts as well as place.
    for (std::size_t i = 0; i < once.size(); ++i) {
        EXPECT_EQ(once[i].position, again[i].position);
        EXPECT_EQ(once[i].rank, again[i].rank);
    }
    // Same size, openness and kind as before, with heights of at most 0.2 m either way. The
    // heights alone must be enough to change where the plants stand.
    const auto hills = field([](float x, float z) { return 0.2f * std::sin(x / 9) * z / 60; });
    const auto other = scatterPlants(*hills, allOpen, grass(), kNothingSolid);
    ASSERT_FALSE(other.empty());
    EXPECT_NE(other.front().position.x, once.front().position.x);
}

// Metres from a wall from (10, 10) to (20, 12), as the client finds a layout's solid blocks.
float offTheWall(engine::Vec3 at) {
    // How far the point lies outside the wall along x, or 0 when it is level with it. From (23,
    // 16) the two parts are 3 and 4, which makes 5 m; inside the wall both are 0.
    const float dx = std::max({10 - at.x, at.x - 20, 0.0f});
    const float dz = std::max({10 - at.z, at.z - 12, 0.0f});
    return std::hypot(dx, dz);
}

// Where a rule keeps the ground bare: each case grows its plants and says where none may stand.
struct BareCase {
    const char* name;
    float (*height)(float x, float z);
    OpenGround open;
    PlantKind kind;
    // Usually drawn a little inside the rule's own limit, so that a plant right at the edge does
    // not fail the case.
    bool (*bare)(engine::Vec3 at);  // where no plant may stand
    // Without this a case would pass when nothing grew at all, as no plant would then break the
    // rule.
    bool growsSomewhere;
};

class PlantsKeepOffTest : public ::testing::TestWithParam<BareCase> {};

TEST_P(PlantsKeepOffTest, TheGround) {
    const BareCase& c = GetParam();
    const auto heights = field(c.height);
    // The wall stands in every case, not just in the one named after it, and keeps off plants by
    // the clearance of their kind.
    const Blocked wall = [](engine::Vec3 at, float clearance) {
        return offTheWall(at) < clearance;
    };
    const auto spots = scatterPlants(*heights, c.open, grass(c.kind), wall);
    EXPECT_EQ(!spots.empty(), c.growsSomewhere);
    for (const PlantSpot& spot : spots) {
        ASSERT_FALSE(c.bare(spot.position))
            << "a plant at " << spot.position.x << " " << spot.position.z;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PlantsKeepOffTest,
    ::testing::Values(BareCase{"TheWay",
                               level,
                               openBesideTheWay,
                               {},
                               [](engine::Vec3 at) { return std::abs(at.x - 30) < 5; },
                               true},
                      BareCase{"AWallAndItsClearance", level, allOpen,
                               PlantKind{.mesh = "tuft", .clearance = 1.5f},
                               [](engine::Vec3 at) { return offTheWall(at) < 1.45f; }, true},
                      BareCase{"ASteepSlope",
                               [](float x, float) { return x < 30 ? 0 : (x - 30) * 1.5f; }, allOpen,
                               PlantKind{.mesh = "tuft", .steepest = 0.3f},
                               [](engine::Vec3 at) { return at.x > 32; }, true},
                      BareCase{"BelowItsHeightBand", [](float x, float) { return x / 6; }, allOpen,
                               PlantKind{.mesh = "tuft", .steepest = 1, .lowest = 0.5f},
                               [](engine::Vec3 at) { return at.x < 29; }, true},
                      BareCase{"AGroundWithNoOpenPlace",
                               level,
                               [](float, float) { return 0.0f; },
                               {},
                               [](engine::Vec3) { return true; },
                               false}),
    support::CaseName());

// ---- The sets ----

const fs::path kShipped = fs::path(DUNMERE_DATA_DIR) / "Meshes";

TEST(PlantSetsTest, EveryGroundTheScenesGiveGrowsPlantsTheClientCanDraw) {
    const PlantSets sets = PlantSets::load(kShipped / "Plants.xml");
    ASSERT_EQ(sets.damaged(), "");
    const MeshLibrary meshes = MeshLibrary::load(kShipped);
    for (const char* ground : {"", "spring_ground", "snow_ground", "autumn_ground"}) {
        const PlantSet* set = sets.forGround(ground);
        ASSERT_NE(set, nullptr) << "'" << ground << "'";
        EXPECT_GE(set->kinds.size(), 2u) << ground;
        for (const PlantKind& kind : set->kinds) {
            const Mesh* mesh = meshes.mesh(kind.mesh);
            ASSERT_NE(mesh, nullptr) << kind.mesh;
            // A far mesh is optional, but a name that is given must lead to a mesh, or the plant
            // could not be drawn at a distance.
            if (!mesh->far.empty()) {
                EXPECT_NE(meshes.mesh(mesh->far), nullptr) << mesh->far;
            }
        }
    }
}

struct SetFault {
    const char* name;
    const char* plant;
    const char* message;
};

class PlantSetsFaultTest : public ::testing::TestWithParam<SetFault> {};

TEST_P(PlantSetsFaultTest, LeavesEveryGroundBareNamingTheLine) {
    const support::TempFolder folder;
    const auto file = folder / "Plants.xml";
    std::ofstream(file) << "<Plants><Ground texture=\"spring_ground\">\n"
                        << GetParam().plant << "</Ground></Plants>";
    const PlantSets sets = PlantSets::load(file);
    // Searching backwards from position 0 can match at the very start alone, so this asks that the
    // message begins with the path and line.
    EXPECT_EQ(sets.damaged().rfind(file.string() + ", line 2", 0), 0u) << sets.damaged();
    EXPECT_NE(sets.damaged().find(GetParam().message), std::string::npos) << sets.damaged();
    // One bad plant drops the whole ground, not just that plant.
    EXPECT_EQ(sets.forGround("spring_ground"), nullptr);
}

// In the last case the lower end of the range in the message is the plant's own lowest, 0.6, not a
// fixed 0.
INSTANTIATE_TEST_SUITE_P(
    Faults, PlantSetsFaultTest,
    ::testing::Values(
        SetFault{"NoMesh", "<Plant density=\"0.1\"/>", "needs a mesh"},
        SetFault{"NotANumber", "<Plant mesh=\"tuft\" density=\"thick\"/>",
                 "density: 'thick' is not a number from 0 to 4"},
        SetFault{"TooThick", "<Plant mesh=\"tuft\" density=\"50\"/>", "density: '50'"},
        SetFault{"HighestBelowLowest", "<Plant mesh=\"tuft\" lowest=\"0.6\" highest=\"0.2\"/>",
                 "highest: '0.2' is not a number from 0.6 to 1"}),
    support::CaseName());

// ---- A frame's plants ----

class PlantsFrameTest : public ::testing::Test {
protected:
    // The models are loaded without any folders, so no dropped or kept file can change what these
    // tests draw.
    PlantsFrameTest()
        : meshes(MeshLibrary::load(kShipped)),
          models(ModelLibrary::load(meshes, {}, log)),
          batches(meshes, models),
          plants(PlantSets::load(kShipped / "Plants.xml"), meshes, models) {
        // The first field gives the heights and the second how open the ground is, so this terrain
        // is flat with a bare way along x = 30.
        auto& ground = runtime.createObject("Terrain").addComponent<engine::TerrainRenderer>(
            field(level), field(openBesideTheWay));
        auto material = engine::makeMaterial("Standard", "ground");
        // The plants are chosen by the ground's texture: this name has to have a set in
        // Plants.xml.
        material->mainTexture = "spring_ground";
        ground.setMaterial(material);
        camera = &runtime.createObject("Camera").addComponent<engine::Camera>();
    }

    // Plants drawn seen from `eye` looking along +z, and how many of them as `mesh`.
    std::pair<int, std::size_t> seen(engine::Vec3 eye, float share, const char* mesh = "bush") {
        // Moves the camera without turning it, so a turn made by a test stays for the calls after
        // it.
        camera->transform().setPosition(eye);
        // The world's batches are collected first, and the plants then go into the same batches
        // for this frame.
        batches.collect(runtime, *camera);
        const int drawn = plants.collect(runtime, *camera, share, batches);
        std::size_t first = 0;
        // Fills first with the number under which the batches keep this mesh's instances, which
        // the next line counts.
        models.model(*meshes.mesh(mesh), &first);
        return {drawn, batches.instances(first).size()};
    }

    // Members are built in the order declared here, whatever the constructor's list says. The
    // models need the log and the meshes, and the batches and plants need the models, so this
    // order must be kept.
    engine::Log log;
    engine::Runtime runtime;
    MeshLibrary meshes;
    ModelLibrary models;
    WorldBatches batches;
    Plants plants;
    engine::Camera* camera = nullptr;
};

TEST_F(PlantsFrameTest, ALowerQualityDrawsFewerOfThemAndNoneDrawsNone) {
    const engine::Vec3 middle{10, 1.7f, 10};
    const int high = seen(middle, 1).first, low = seen(middle, 0.35f).first;
    EXPECT_GT(high, 100);
    EXPECT_GT(low, 0);
    // A share of 0.35 should leave about a third; half is the limit because the plants in view
    // need not match the share exactly.
    EXPECT_LT(low, high * 0.5);
    EXPECT_EQ(seen(middle, 0).first, 0);
}

TEST_F(PlantsFrameTest, FarBushesAreCoarseAndWhatIsBehindTheViewIsLeftOut) {
    // The eye stands on the edge at z = 0 and looks along +z, so the 60 m of ground lie ahead and
    // bushes are seen both near and far.
    const auto [nearDrawn, nearBushes] = seen({10, 1.7f, 0}, 1);
    const auto farBushes = seen({10, 1.7f, 0}, 1, "bush_far").second;
    EXPECT_GT(nearBushes, 0u);
    EXPECT_GT(farBushes, 0u) << "bushes past their farFrom are drawn coarse";
    // Looking away from the ground from its edge: almost nothing is ahead.
    camera->transform().setEulerAngles({0, 180, 0});
    // After the half turn the whole ground lies behind the same spot. A quarter is allowed for
    // plants right at the edge.
    EXPECT_LT(seen({10, 1.7f, 0}, 1).first, nearDrawn / 4);
}

}  // namespace
}  // namespace client
