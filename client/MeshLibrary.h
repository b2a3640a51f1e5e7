#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/Mat4.h"
#include "engine/render/Color.h"

namespace client {

enum class Shape { Box, Sphere, Cylinder, Count };

// One primitive of a mesh: a unit shape scaled to `size`, centred `center` from its joint.
// A part with a limb name turns at its joint as the pose of the figure says.
struct MeshPart {
    Shape shape = Shape::Box;
    std::string limb;
    engine::Vec3 joint;
    engine::Vec3 center;
    engine::Vec3 size = engine::Vec3::one();
    engine::Color color = engine::Color::white();
    bool unlit = false;
};

struct Mesh {
    std::vector<MeshPart> parts;
    std::string pose;  // the clip a mesh always shows (a dead body); empty: the object's state
};

// How a clip moves the limbs: a fixed angle plus a swing about each joint's x axis, and the
// whole figure lifted and tilted (lying down).
struct LimbMotion {
    float angle = 0;  // degrees
    float swing = 0;  // degrees either side
    float phase = 0;  // share of the period
};

struct Pose {
    float period = 1;  // seconds per swing cycle
    float lift = 0;    // metres
    float tilt = 0;    // degrees about x
    std::unordered_map<std::string, LimbMotion> limbs;
};

// Which clip a state-machine animator shows: the first rule whose parameter holds.
struct PoseRule {
    std::string clip;
    std::string boolParameter;
    std::string floatParameter;
    float above = 0;
};

// The meshes and poses of data/Meshes: primitives with colours, and poses by clip name.
class MeshLibrary {
public:
    // Reads Meshes.xml and Poses.xml of `folder`; throws std::runtime_error naming the file and
    // the fault when one is missing or malformed.
    static MeshLibrary load(const std::filesystem::path& folder);

    // The look of mesh `name` under a material's texture when Meshes.xml gives one (a mesh entry
    // with that name and texture), else the mesh itself; nullptr if neither exists.
    const Mesh* mesh(std::string_view name, std::string_view texture = {}) const;
    // The pose of a clip name or of one of its aliases (case does not matter); nullptr if none.
    const Pose* pose(std::string_view clip) const;
    const std::vector<PoseRule>& rules() const { return rules_; }

    // The placement of each part of `mesh` in the mesh's space for `pose` at `time` seconds.
    static void partMatrices(const Mesh& mesh, const Pose* pose, float time,
                             std::vector<Mat4>& out);

private:
    std::unordered_map<std::string, Mesh> meshes_;
    std::unordered_map<std::string, Pose> poses_;
    std::unordered_map<std::string, std::string> aliases_;
    std::vector<PoseRule> rules_;
};

}  // namespace client
