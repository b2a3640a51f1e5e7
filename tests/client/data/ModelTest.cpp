// The models: made from the mesh descriptions, written and read as .glb files, replaced by a
// dropped file, and refused with a reason when a file is damaged.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "client/model/Glb.h"
#include "client/model/ModelBuilder.h"
#include "client/model/ModelLibrary.h"
#include "client/model/Shapes.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "support/NamedCases.h"
#include "support/TempFolder.h"

namespace client {
namespace {

namespace fs = std::filesystem;
using support::PrintTo;

// Each call reads the data folder again and returns a library of its own. A mesh pointer taken
// from it is good only while that library lives, so a test that uses several meshes keeps the
// library in a local.
MeshLibrary dataMeshes() {
    return MeshLibrary::load(fs::path(DUNMERE_DATA_DIR) / "Meshes");
}

// Sums the corners over all primitives of all nodes. The library tests use this number to tell
// which of two models they were given.
std::size_t vertexCount(const Model& model) {
    std::size_t count = 0;
    for (const ModelNode& node : model.nodes) {
        for (const ModelPrimitive& p : node.primitives) count += p.vertices.size();
    }
    return count;
}

// ---- The shapes ----

struct ShapeCase {
    std::string name;
    // Sets fields on a freshly made MeshPart, so whatever a case leaves alone keeps the part's
    // default.
    std::function<void(MeshPart&)> make;
    // Set to false for a shape with a face that may look back towards the origin, such as the
    // inner sides of an L. The check against the middle is then left out.
    bool convex = true;  // every face looks away from the middle
};

class ShapeFaces : public ::testing::TestWithParam<ShapeCase> {};

// A face turned inwards is culled from the outside: the part would show its far side only.
TEST_P(ShapeFaces, EveryTriangleFacesOutAlongItsNormals) {
    MeshPart part;
    GetParam().make(part);
    const std::vector<ShapeVertex> triangles = shapeTriangles(part);
    // Twelve triangles are a box's six sides of two each. Without this floor an empty list would
    // pass, as the loop below would check nothing.
    ASSERT_GE(triangles.size(), 12u);
    // The loop reads corners i to i + 2, so a part of a triangle left at the end would be read
    // past the vector.
    ASSERT_EQ(triangles.size() % 3, 0u);
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const ShapeVertex &a = triangles[i], &b = triangles[i + 1], &c = triangles[i + 2];
        // The winding decides the sign of this product: swapping b and c turns it round. Its
        // length does not matter, because the checks below look at the sign of a dot product.
        const engine::Vec3 face = cross(b.position - a.position, c.position - a.position);
        // The three corner normals are added up because smooth ones lean away from the face. It is
        // their sum that has to agree with the winding.
        EXPECT_GT(dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3;
        if (GetParam().convex) {
            // The origin stands for the middle of the shape, so the triangle's centre doubles as
            // the direction outwards. A top face centred at (0, 0.5, 0) must have a face vector
            // with a positive y.
            const engine::Vec3 middle = (a.position + b.position + c.position) / 3;
            EXPECT_GT(dot(face, middle), 0) << "triangle " << i / 3 << " looks inwards";
        }
        for (const ShapeVertex* v : {&a, &b, &c}) {
            // At most 0.75 to either side of the origin, so no case may come out wider than 1.5
            // along x, bumps included.
            EXPECT_LE(std::abs(v->position.x), 0.75f);
            EXPECT_NEAR(v->normal.length(), 1, 1e-3);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeFaces,
    ::testing::Values(
        ShapeCase{"Box", [](MeshPart& p) { p.shape = Shape::Box; }},
        ShapeCase{"Sphere", [](MeshPart& p) { p.shape = Shape::Sphere; }},
        ShapeCase{"Cylinder", [](MeshPart& p) { p.shape = Shape::Cylinder; }},
        // Written top down: the lathe turns it round itself.
        ShapeCase{"LatheWrittenTopDown",
                  [](MeshPart& p) {
                      p.shape = Shape::Lathe;
                      // The second coordinate falls from 1 to 0 along the list, and the first is 0
                      // at both ends.
                      p.profile = {{0, 1}, {0.9f, 1}, {1, 0.5f}, {0.9f, 0}, {0, 0}};
                  }},
        ShapeCase{"ExtrudedClockwiseOutline",
                  [](MeshPart& p) {
                      p.shape = Shape::Extrude;
                      // The signed area of this outline is (0 - 1 + 0) / 2 = -0.5, and the minus
                      // sign means clockwise. Walls built in the order given would face inwards
                      // unless the extrusion allows for it.
                      p.profile = {{0, 0}, {0.5f, 1}, {1, 0}};
                  }},
        // An L: not convex, but every face still looks out along its normals.
        ShapeCase{"ExtrudedL",
                  [](MeshPart& p) {
                      p.shape = Shape::Extrude;
                      // This outline runs the other way from the triangle above: its signed area
                      // is +0.51, a foot of 1 x 0.3 and a stem of 0.3 x 0.7. Both windings are
                      // covered between the two cases.
                      p.profile = {{0, 0}, {1, 0}, {1, 0.3f}, {0.3f, 0.3f}, {0.3f, 1}, {0, 1}};
                  },
                  false},
        ShapeCase{"BentTaperedSweep",
                  [](MeshPart& p) {
                      p.shape = Shape::Sweep;
                      // The first stretch runs along (0, 0.4, 0.1) and the second along (0.2, 0.3,
                      // 0.2), so the tube has to turn at the middle point. A bent tube has sides
                      // that look back at the origin, hence the false below.
                      p.path = {{0, -0.4f, 0}, {0, 0, 0.1f}, {0.2f, 0.3f, 0.3f}};
                      p.radius = 0.05f;
                      p.taper = 0.3f;
                  },
                  false},
        ShapeCase{"BumpyFlatSphere",
                  [](MeshPart& p) {
                      p.shape = Shape::Sphere;
                      // The bumps may move the corners but not tip a face over: this case keeps
                      // the check against the middle, so each flat face must still look away from
                      // it.
                      p.noise = 0.15f;
                      p.seed = 4;
                      p.normals = Normals::Flat;
                  }},
        ShapeCase{"BumpySmoothBox",
                  [](MeshPart& p) {
                      // No shape is set here, so the part keeps its default one. Smooth normals
                      // are shared across edges, which is where a normal and its face could come
                      // to disagree.
                      p.noise = 0.1f;
                      p.normals = Normals::Smooth;
                  },
                  false}),
    support::CaseName());

// ---- Made models ----

TEST(ModelBuilder, EveryMeshOfTheDataMakesTheSameBytesEachTime) {
    // Two separate loads, so that anything that differs from load to load and leaks into the
    // models would show up in the bytes.
    const MeshLibrary first = dataMeshes(), second = dataMeshes();
    for (const auto& [key, mesh] : first.meshes()) {
        // Comparing the written files covers whatever writeGlb stores, without naming each field
        // here. The meshes are built without poses.
        const std::string bytes = writeGlb(buildModel(mesh));
        // at() throws when the second load lacks the key, which fails the test as well.
        EXPECT_EQ(bytes, writeGlb(buildModel(second.meshes().at(key)))) << key;
        // Two empty files would compare equal, so a floor on the size is needed for the comparison
        // to mean anything.
        EXPECT_GT(bytes.size(), 100u) << key;
    }
}

TEST(ModelBuilder, ASkinnedFigureIsOneDrawPerMaterialOverAJointForEachLimb) {
    const MeshLibrary meshes = dataMeshes();
    // The poses are handed over too, unlike for the other models in these tests, because the skin
    // and its joints are looked at here.
    const Model soldier = buildModel(*meshes.mesh("soldier"), meshes.poses());
    std::vector<std::string> joints;
    for (const int joint : soldier.skin.joints) {
        // The skin's joints are indices into the model's nodes, and the names are kept by the
        // nodes.
        joints.push_back(soldier.nodes[static_cast<std::size_t>(joint)].name);
    }
    for (const char* limb :
         {"root", "leftLeg", "leftShin", "rightLeg", "rightShin", "torso", "chest", "leftArm",
          "leftForearm", "rightArm", "rightForearm", "head"}) {
        // Counting finds a missing limb (0) as well as a doubled one (2). Joints beyond those
        // listed are allowed.
        EXPECT_EQ(std::count(joints.begin(), joints.end(), limb), 1) << limb;
    }
    // Joint nodes carry no primitives, so the first node that has some is the one holding the
    // skinned mesh.
    const auto skinned = std::find_if(soldier.nodes.begin(), soldier.nodes.end(),
                                      [](const ModelNode& n) { return !n.primitives.empty(); });
    ASSERT_NE(skinned, soldier.nodes.end());
    // A second node with primitives would mean more draws than one for each material, and the
    // check further down looks at this one node alone.
    EXPECT_EQ(std::count_if(soldier.nodes.begin(), soldier.nodes.end(),
                            [](const ModelNode& n) { return !n.primitives.empty(); }),
              1);
    std::vector<std::size_t> materials;
    for (const ModelPrimitive& p : skinned->primitives) {
        materials.push_back(p.material);
        // The skin runs parallel to the vertices, one entry for each corner at the same index.
        // CornerBinding reads it that way.
        EXPECT_EQ(p.skin.size(), p.vertices.size());
    }
    // adjacent_find compares neighbours only, so equal materials must be brought together first:
    // 2, 0, 2 becomes 0, 2, 2 and the pair is found.
    std::sort(materials.begin(), materials.end());
    EXPECT_EQ(std::adjacent_find(materials.begin(), materials.end()), materials.end())
        << "two primitives of one material";
}

struct BoundCorner {
    std::string name;
    engine::Vec3 near;  // the corner of the soldier nearest this point...
    const char* joint;  // ...follows this joint most
};

class CornerBinding : public ::testing::TestWithParam<BoundCorner> {};

// A limb bends at a joint no part names (a knee): the corners past it follow it.
TEST_P(CornerBinding, FollowsTheJointItHangsFrom) {
    const MeshLibrary meshes = dataMeshes();
    const Model soldier = buildModel(*meshes.mesh("soldier"), meshes.poses());
    // Farther than any corner, so the first one looked at is always taken and followed gets a
    // value.
    float best = 1e9f;
    std::string followed;
    for (const ModelNode& node : soldier.nodes) {
        for (const ModelPrimitive& p : node.primitives) {
            for (std::size_t i = 0; i < p.vertices.size(); ++i) {
                const auto& v = p.vertices[i].position;
                const float d = (engine::Vec3{v[0], v[1], v[2]} - GetParam().near).length();
                // On equal distances the corner met first is kept.
                if (d >= best) continue;
                best = d;
                const VertexSkin& skin = p.skin[i];
                // Compares the first two weights and leaves the other two unread. Weights of 180
                // and 75 pick slot 0, and a tie goes to slot 0 as well.
                const std::size_t most = skin.weights[0] >= skin.weights[1] ? 0 : 1;
                // Two steps of lookup: the corner's slot holds a place in the skin's joint list,
                // and that list holds the node's index. Using the slot's number as a node index
                // would name the wrong node.
                followed =
                    soldier.nodes[static_cast<std::size_t>(soldier.skin.joints[skin.joints[most]])]
                        .name;
            }
        }
    }
    // Stays an empty name if the model has no corners, which matches none of the cases.
    EXPECT_EQ(followed, GetParam().joint);
}

// The points are in the model's own space, with the left limbs at negative x. Ankle and Thigh lie
// on either side of the knee: at height 0.15 the corner follows the shin, at 0.7 the upper leg.
// Moving the soldier's joints or proportions means choosing these points anew.
INSTANTIATE_TEST_SUITE_P(Soldier, CornerBinding,
                         ::testing::Values(BoundCorner{"Ankle", {-0.12f, 0.15f, 0.1f}, "leftShin"},
                                           BoundCorner{"Thigh", {-0.2f, 0.7f, 0}, "leftLeg"},
                                           BoundCorner{
                                               "Hand", {-0.31f, 0.86f, 0.05f}, "leftForearm"},
                                           BoundCorner{"UpperArm", {-0.38f, 1.35f, 0}, "leftArm"},
                                           BoundCorner{"Belly", {0, 1.0f, 0.16f}, "torso"},
                                           BoundCorner{"Breast", {0, 1.4f, 0.16f}, "chest"},
                                           BoundCorner{"Helmet", {0, 1.8f, 0}, "head"}),
                         support::CaseName());

// ---- Reading files ----

TEST(Glb, AWrittenModelReadsBackTheSame) {
    const MeshLibrary meshes = dataMeshes();
    Model model = buildModel(*meshes.mesh("crate"));
    // A copy of the last node, hung below node 0 and turned, makes the trip cover a child and a
    // rotation as well as a plain node.
    model.nodes.push_back(model.nodes.back());
    // Three different angles, so that swapped axes or a lost sign would change the result.
    model.nodes.back().rotation = engine::Quat::euler(10, 20, 30);
    model.nodes.back().parent = 0;
    model.materials[0].texture = "camouflage";
    // Differs from the first material in having no texture and in its other values, so materials
    // mixed up on the way would not compare equal.
    model.materials.push_back({engine::Color{1, 0.5f, 0.25f, 1}, 0.3f, "", true});
    // Moves a primitive to the material just added, the last index. A reader that gave each
    // primitive the first material would be caught here.
    model.nodes[0].primitives[0].material = model.materials.size() - 1;
    const Model read = readGlb(writeGlb(model));
    // Has to hold before the loop, which indexes both node lists with one counter.
    ASSERT_EQ(read.nodes.size(), model.nodes.size());
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode &a = model.nodes[i], &b = read.nodes[i];
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(b.parent, a.parent);
        EXPECT_EQ(b.translation, a.translation) << a.name;
        // Rotations are allowed an error of a millionth, while translations, indices and vertices
        // must come back exactly.
        EXPECT_NEAR(b.rotation.x, a.rotation.x, 1e-6) << a.name;
        EXPECT_NEAR(b.rotation.y, a.rotation.y, 1e-6) << a.name;
        ASSERT_EQ(b.primitives.size(), a.primitives.size());
        for (std::size_t k = 0; k < a.primitives.size(); ++k) {
            EXPECT_EQ(b.primitives[k].indices, a.primitives[k].indices) << a.name;
            EXPECT_TRUE(b.primitives[k].vertices == a.primitives[k].vertices) << a.name;
            EXPECT_EQ(b.primitives[k].material, a.primitives[k].material) << a.name;
        }
    }
    // The order counts too, since primitives refer to materials by index.
    EXPECT_EQ(read.materials, model.materials);
}

// A barrel bent at its middle: two joints, the upper turning in a clip that plays once, each
// corner shared between them by its height.
Model bentBarrel() {
    // The temporary library lives until the end of this statement, long enough for buildModel to
    // read the mesh out of it.
    Model model = buildModel(*dataMeshes().mesh("barrel"));
    ModelNode lower, upper;
    lower.name = "lower";
    upper.name = "upper";
    // The size before either push is the index that lower is about to get. With one node in the
    // barrel, lower becomes node 1 and upper node 2, so lower must be pushed first.
    upper.parent = static_cast<int>(model.nodes.size());
    upper.translation = {0, 0.5f, 0};
    model.nodes.push_back(lower);
    model.nodes.push_back(upper);
    model.skin.joints = {upper.parent, upper.parent + 1};
    // An inverse bind matrix takes a corner from the model's space into its joint's space at rest.
    // Lower sits at the origin and needs none. Upper sits at 0.5, so a corner at height 0.8
    // becomes 0.3 there, and the joint at rest brings it back to 0.8.
    model.skin.inverseBind = {Mat4(), Mat4::trs({0, -0.5f, 0}, {}, engine::Vec3::one())};
    // Node 0 is taken to hold the barrel's mesh; the two joints added above have no primitives.
    for (ModelPrimitive& p : model.nodes[0].primitives) {
        for (const ModelVertex& v : p.vertices) {
            // The clamp keeps the product within a byte. A corner at height 0.5 gives 127.5, cut
            // to 127, and its lower joint then gets 128.
            const auto up = static_cast<std::uint8_t>(std::clamp(v.position[1], 0.0f, 1.0f) * 255);
            // Slots 0 and 1 are places in skin.joints, not node indices. Taking the lower weight
            // as 255 - up makes the sum exactly 255 whatever the rounding, and the reader refuses
            // weights that do not add up.
            p.skin.push_back({{0, 1, 0, 0}, {static_cast<std::uint8_t>(255 - up), up, 0, 0}});
        }
    }
    ModelClip bend{"bend", 1, false, {}};
    // A channel fills either its translations or its rotations, with one value for each key time.
    // This one turns the upper joint through three keys, 0, 20 and 40 degrees.
    bend.channels.push_back(
        {upper.parent + 1,
         {0, 0.5f, 1},
         {},
         {engine::Quat::identity(), engine::Quat::euler(0, 0, 20), engine::Quat::euler(0, 0, 40)},
         false});
    // The second channel moves the lower joint in steps, so that between them the two channels
    // cover both kinds of value and both settings of step.
    bend.channels.push_back({upper.parent, {0, 1}, {{0, 0, 0}, {0.3f, 0, 0}}, {}, true});
    // The clip is copied into the model, so its channels must be complete by now.
    model.clips.push_back(bend);
    return model;
}

TEST(Glb, ASkinAndItsClipsReadBackTheSame) {
    const Model model = bentBarrel();
    const Model read = readGlb(writeGlb(model));
    EXPECT_EQ(read.skin.joints, model.skin.joints);
    ASSERT_EQ(read.skin.inverseBind.size(), 2u);
    // Row 1, column 3 is the y part of the matrix's translation, the -0.5 given to the upper
    // joint.
    EXPECT_NEAR(read.skin.inverseBind[1].at(1, 3), -0.5f, 1e-6);
    // Joints and weights are whole bytes, so they can be compared exactly.
    EXPECT_EQ(read.nodes[0].primitives[0].skin, model.nodes[0].primitives[0].skin);
    ASSERT_EQ(read.clips.size(), 1u);
    const ModelClip& clip = read.clips[0];
    EXPECT_EQ(clip.name, "bend");
    EXPECT_FALSE(clip.loop);
    EXPECT_FLOAT_EQ(clip.length, 1);
    ASSERT_EQ(clip.channels.size(), 2u);
    EXPECT_EQ(clip.channels[0].times, model.clips[0].channels[0].times);
    EXPECT_LT(angleBetween(clip.channels[0].rotations[2], engine::Quat::euler(0, 0, 40)), 0.01f)
        << "a turn about z, mirrored twice";
    EXPECT_EQ(clip.channels[1].translations[1], (engine::Vec3{0.3f, 0, 0}));
    EXPECT_TRUE(clip.channels[1].step);
}

// A .glb as glTF's own layout: the JSON chunk and the binary one.
struct GlbParts {
    nlohmann::json json;
    std::string bin;

    // Takes a well-formed file and checks nothing. The file header is 12 bytes and each chunk has
    // 8 bytes of length and type before its data, so the JSON length is at 12 and its text at 20.
    // With a length of 400 the text ends at 420 and the binary data starts at 428.
    explicit GlbParts(const std::string& bytes) {
        std::uint32_t jsonLength = 0;
        // Copies the four bytes as they lie, which gives the right number on a little-endian
        // machine, the byte order glTF uses.
        std::memcpy(&jsonLength, bytes.data() + 12, 4);
        // Spaces that pad the text at its end are whitespace to the JSON parser.
        json = nlohmann::json::parse(bytes.substr(20, jsonLength));
        bin = bytes.substr(20 + jsonLength + 8);
    }
    // Puts the file together again with lengths counted afresh, so an edit may make the JSON or
    // the binary part longer or shorter.
    std::string bytes() const {
        std::string text = json.dump();
        // Chunks must end on a multiple of four, and JSON is padded with spaces: 401 characters
        // become (401 + 3) / 4 * 4 = 404.
        text.resize((text.size() + 3) / 4 * 4, ' ');
        std::string out = "glTF";
        const auto word = [&](std::uint32_t v) {
            out.append(reinterpret_cast<const char*>(&v), 4);
        };
        word(2);
        // The length of the whole file, headers included: 404 of text and 1000 of binary data give
        // 12 + 8 + 404 + 8 + 1000 = 1432.
        word(static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
        word(static_cast<std::uint32_t>(text.size()));
        word(0x4E4F534Au);
        out += text;
        // The binary part is written without padding, so an edit that resizes bin must leave it a
        // multiple of four.
        word(static_cast<std::uint32_t>(bin.size()));
        word(0x004E4942u);
        return out + bin;
    }
};

struct BadFile {
    std::string name;
    // Gets the bytes of a good file and returns the damaged ones, leaving the original as it was.
    std::function<std::string(const std::string& good)> damage;
    std::string reason;  // a part of the message
};

class RefusedFile : public ::testing::TestWithParam<BadFile> {};

// Repacks the file after the edit with correct lengths, so the reader gets past the headers and
// meets the edit itself. Damage to a header has to be done on the bytes instead.
std::string edited(const std::string& good, const std::function<void(GlbParts&)>& edit) {
    GlbParts parts(good);
    edit(parts);
    return parts.bytes();
}

void expectRefused(const std::string& good, const BadFile& bad) {
    // Unpacks and repacks without an edit first. If that alone broke the file, a case could be
    // refused for a fault it did not make.
    ASSERT_NO_THROW(readGlb(GlbParts(good).bytes())) << "the repacked file itself is good";
    try {
        readGlb(bad.damage(good));
        FAIL() << "read";
    } catch (const std::runtime_error& error) {
        // Other exceptions are not caught here and fail the test. The JSON library's own errors do
        // not derive from runtime_error, so one that slips out of the reader does not count as a
        // refusal with a reason.
        EXPECT_NE(std::string(error.what()).find(bad.reason), std::string::npos) << error.what();
    }
}

TEST_P(RefusedFile, IsRefusedWithItsReason) {
    expectRefused(writeGlb(buildModel(*dataMeshes().mesh("barrel"))), GetParam());
}

// Has its own fixture because its cases need a file with a skin and a clip to damage, which the
// plain barrel of RefusedFile does not have.
class RefusedSkin : public ::testing::TestWithParam<BadFile> {};

TEST_P(RefusedSkin, IsRefusedWithItsReason) {
    expectRefused(writeGlb(bentBarrel()), GetParam());
}

// The bytes of the accessor of `attribute` of the first primitive.
char* attributeBytes(GlbParts& p, const char* attribute) {
    // Follows glTF's chain from attribute to accessor to buffer view to offset. An attribute the
    // file lacks ends in a JSON exception. The accessor's own offset is not added, so it has to be
    // zero. The pointer goes into p.bin and is lost when bin is resized.
    const int accessor = p.json["meshes"][0]["primitives"][0]["attributes"][attribute];
    const int view = p.json["accessors"][accessor]["bufferView"];
    return p.bin.data() + p.json["bufferViews"][view].value("byteOffset", 0);
}

INSTANTIATE_TEST_SUITE_P(
    Glb, RefusedSkin,
    ::testing::Values(
        BadFile{"AJointOutOfRange",
                [](const std::string& b) {
                    // The barrel's skin has two joints, so 0 and 1 are the valid slots.
                    return edited(b, [](GlbParts& p) { attributeBytes(p, "JOINTS_0")[1] = 7; });
                },
                "joint 7 of vertex 0 out of range"},
        BadFile{"WeightsNotAddingUpToOne",
                [](const std::string& b) {
                    return edited(b, [](GlbParts& p) {
                        // Both weights in use are set, so the sum is 100 of 255 whatever the
                        // height of vertex 0 was.
                        attributeBytes(p, "WEIGHTS_0")[0] = static_cast<char>(100);
                        attributeBytes(p, "WEIGHTS_0")[1] = 0;
                    });
                },
                "add up to"},
        BadFile{"JointsWithoutWeights",
                [](const std::string& b) {
                    return edited(b, [](GlbParts& p) {
                        p.json["meshes"][0]["primitives"][0]["attributes"].erase("WEIGHTS_0");
                    });
                },
                "both JOINTS_0 and WEIGHTS_0"},
        BadFile{"AHugeSkin",
                [](const std::string& b) {
                    return edited(b, [](GlbParts& p) {
                        // Repeats the first joint until the list is one over the limit. Each entry
                        // still names a node that exists, so the count is what is wrong.
                        auto& joints = p.json["skins"][0]["joints"];
                        while (joints.size() <= kMaxModelJoints) joints.push_back(joints[0]);
                        // The two matrices left in the file would no longer match the number of
                        // joints, and the file could be refused for that instead. glTF lets a skin
                        // go without them.
                        p.json["skins"][0].erase("inverseBindMatrices");
                    });
                },
                "more than 64"},
        BadFile{"AJointNodeMissing",
                [](const std::string& b) {
                    return edited(b, [](GlbParts& p) { p.json["skins"][0]["joints"][0] = 99; });
                },
                "joint node 99"},
        BadFile{"AHugeKeyCount",
                [](const std::string& b) {
                    return edited(b, [](GlbParts& p) {
                        const int input = p.json["animations"][0]["samplers"][0]["input"];
                        // Changes the stated count alone; the binary part stays as small as it
                        // was.
                        p.json["accessors"][input]["count"] = 3000000;
                    });
                },
                "more than"},
        BadFile{"KeyTimesGoingBack",
                [](const std::string& b) {
                    return edited(b, [](GlbParts& p) {
                        const int input = p.json["animations"][0]["samplers"][0]["input"];
                        const int view = p.json["accessors"][input]["bufferView"];
                        // Both channels start at 0 and end at 1, so a first key at 5 is followed
                        // by earlier ones whichever sampler comes first.
                        const float late = 5;
                        std::memcpy(
                            p.bin.data() + p.json["bufferViews"][view].value("byteOffset", 0),
                            &late, 4);
                    });
                },
                "times that go back"},
        BadFile{"CubicSplineKeys",
                [](const std::string& b) {
                    return edited(b, [](GlbParts& p) {
                        // A valid interpolation in glTF, but one this reader refuses by name.
                        p.json["animations"][0]["samplers"][0]["interpolation"] = "CUBICSPLINE";
                    });
                },
                "cubic-spline"},
        BadFile{"AChannelOfNoNode",
                [](const std::string& b) {
                    return edited(b, [](GlbParts& p) {
                        p.json["animations"][0]["channels"][0]["target"]["node"] = 42;
                    });
                },
                "node 42 does not exist"}),
    support::CaseName());

INSTANTIATE_TEST_SUITE_P(
    Glb, RefusedFile,
    ::testing::Values(
        BadFile{"Empty", [](const std::string&) { return std::string(); }, "not a binary glTF"},
        BadFile{"WrongMagic", [](std::string b) { return b.replace(0, 4, "PNG\x89"); },
                "not a binary glTF"},
        BadFile{"Text", [](const std::string&) { return std::string("{\"asset\":{}}"); },
                "not a binary glTF"},
        BadFile{"Truncated", [](const std::string& b) { return b.substr(0, b.size() / 2); },
                "truncated"},
        BadFile{"CutInTheHeader", [](const std::string& b) { return b.substr(0, 14); },
                "truncated"},
        BadFile{"VersionOne",
                [](std::string b) {
                    // Byte 4 follows the four bytes of the magic and is the low byte of the
                    // version, so this turns 2 into 1.
                    b[4] = 1;
                    return b;
                },
                "version 1"},
        BadFile{"ABufferMissing",
                [](const std::string& b) {
                    return edited(b,
                                  [](GlbParts& p) { p.json["buffers"][0]["uri"] = "barrel.bin"; });
                },
                "barrel.bin"},
        BadFile{"ABufferTooShort",
                [](const std::string& b) {
                    return edited(b, [](GlbParts& p) {
                        // The buffer and its stated length are cut to the same 64 bytes, so they
                        // agree with each other and it is the views that reach past the end.
                        p.bin.resize(64);
                        p.json["buffers"][0]["byteLength"] = 64;
                    });
                },
                "buffer"},
        BadFile{"AHugeCount",
                [](const std::string& b) {
                    // Fits an unsigned 32-bit number but not a signed one, so it also tells
                    // whether the count is checked before it is narrowed.
                    return edited(
                        b, [](GlbParts& p) { p.json["accessors"][0]["count"] = 4000000000u; });
                },
                "more than"},
        BadFile{"IndicesOutOfRange",
                [](const std::string& b) {
                    return edited(b, [](GlbParts& p) {
                        const int indices = p.json["meshes"][0]["primitives"][0]["indices"];
                        const int view = p.json["accessors"][indices]["bufferView"];
                        const std::size_t at = p.json["bufferViews"][view].value("byteOffset", 0);
                        // Indices are written as 32-bit numbers, so the four bytes replace exactly
                        // the first one with a vertex the barrel does not have.
                        const std::uint32_t far = 99999;
                        std::memcpy(p.bin.data() + at, &far, 4);
                    });
                },
                "out of range"},
        BadFile{"ANodeItsOwnChild",
                [](const std::string& b) {
                    // The braces make a JSON array, so node 0 lists itself as a child. Following
                    // the children without a check would never end.
                    return edited(b, [](GlbParts& p) { p.json["nodes"][0]["children"] = {0}; });
                },
                "ancestors"},
        BadFile{"NoTriangles",
                [](const std::string& b) {
                    // The mesh stays in the file, but its node no longer places it, so there is
                    // nothing to draw.
                    return edited(b, [](GlbParts& p) { p.json["nodes"][0].erase("mesh"); });
                },
                "no triangles"}),
    support::CaseName());

// ---- The library ----

class ModelLibraryTest : public ::testing::Test {
protected:
    // Each call makes a new library over the same two folders, so a second load finds what the
    // first one left in the cache. The log is shared and keeps the messages of earlier loads.
    ModelLibrary load() {
        return ModelLibrary::load(meshes, {folder / "models", folder / "cache"}, log);
    }
    void drop(const std::string& key, const std::string& bytes) {
        fs::create_directories(folder / "models");
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before load() reads it. Binary mode keeps line-end bytes unchanged.
        std::ofstream(folder / "models" / (key + ".glb"), std::ios::binary) << bytes;
    }
    std::size_t vertices(const ModelLibrary& library, const char* mesh) const {
        return vertexCount(*library.model(*meshes.mesh(mesh)));
    }

    support::TempFolder folder;
    engine::Log log;
    MeshLibrary meshes = dataMeshes();
};

TEST_F(ModelLibraryTest, ADroppedFileReplacesTheMadeModelOfItsName) {
    const Model barrel = buildModel(*meshes.mesh("barrel"));
    drop("crate", writeGlb(barrel));
    const ModelLibrary library = load();
    // Works because crate and barrel differ in their number of corners. The next line checks that
    // the barrel itself was left alone.
    EXPECT_EQ(vertices(library, "crate"), vertexCount(barrel));
    EXPECT_EQ(vertices(library, "barrel"), vertexCount(barrel));
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "crate.glb"));
}

// A dropped file's texture coordinates lay its texture where it has them; a made model, whose
// file carries its shapes' coordinates too, is laid in metres.
TEST_F(ModelLibraryTest, ADroppedFileIsLaidByItsOwnCoordinatesAndAMadeModelInMetres) {
    const std::string crate = writeGlb(buildModel(*meshes.mesh("crate")));
    drop("crate", crate);
    // The same crate goes in under the barrel's name without its coordinates, so their absence is
    // the one difference between the two dropped files.
    drop("barrel", edited(crate, [](GlbParts& p) {
             for (auto& primitive : p.json["meshes"][0]["primitives"]) {
                 primitive["attributes"].erase("TEXCOORD_0");
             }
         }));
    const ModelLibrary library = load();
    const auto laidByUvs = [&](const char* mesh) {
        const ModelPrimitive& first = library.model(*meshes.mesh(mesh))->nodes[0].primitives[0];
        return first.uvs;
    };
    EXPECT_TRUE(laidByUvs("crate"));
    EXPECT_FALSE(laidByUvs("barrel")) << "a file without coordinates";
    EXPECT_FALSE(laidByUvs("rock")) << "a made model";
}

TEST_F(ModelLibraryTest, ADamagedDroppedFileIsNamedAndTheMadeModelDrawn) {
    // Starts with the right magic, so the file is not turned away at the first check.
    drop("crate", "glTF and then nothing of use");
    const ModelLibrary library = load();
    EXPECT_EQ(vertices(library, "crate"), vertexCount(buildModel(*meshes.mesh("crate"))));
    EXPECT_TRUE(
        log.contains(engine::LogLevel::Warning, (folder / "models" / "crate.glb").string()));
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "the made model is drawn"));
}

TEST_F(ModelLibraryTest, MadeModelsAreKeptAndADamagedOneIsMadeAgain) {
    // The library returned is not needed: this load is here to fill the cache folder.
    load();
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder / "cache")) kept.push_back(entry.path());
    ASSERT_FALSE(kept.empty());
    // The time of writing shows whether the next load made the file again or just read it.
    const auto written = fs::last_write_time(kept[0]);
    load();
    EXPECT_EQ(fs::last_write_time(kept[0]), written) << "read, not made again";
    EXPECT_FALSE(log.contains(engine::LogLevel::Warning, ""));
    // Cuts the kept file down to its magic, so the third load finds it damaged, warns with its
    // path and writes it again.
    std::ofstream(kept[0], std::ios::binary | std::ios::trunc) << "glTF";
    load();
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, kept[0].string()));
    EXPECT_NO_THROW(readGlb(*engine::files::readAllText(kept[0]))) << "written again";
}

TEST_F(ModelLibraryTest, AMeshThatMakesNothingIsNamedAndDrawnAsTheMarkerBox) {
    // A part of size 0 has no triangles to give, so the mesh itself is valid XML but builds to
    // nothing.
    std::ofstream(folder / "Meshes.xml")
        << "<Meshes><Mesh name='flat'><Part size='0'/></Mesh></Meshes>";
    std::ofstream(folder / "Poses.xml") << "<Poses/>";
    // Replaces the fixture's meshes before load(), because load() and vertices() both go through
    // this member.
    meshes = MeshLibrary::load(folder.path());
    const ModelLibrary library = load();
    EXPECT_EQ(vertices(library, "flat"), vertexCount(buildModel(MeshLibrary::markerBox())));
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "mesh 'flat' makes no model"));
    load();
    EXPECT_FALSE(log.contains(engine::LogLevel::Warning, "made again")) << "nothing bad was kept";
}

}  // namespace
}  // namespace client
