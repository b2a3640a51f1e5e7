#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace client {

class XmlFile;

// The unit shapes a part is made of, each 1 m across centred on the origin before `size`:
// a box; a sphere; a cylinder; a lathe turns its profile about y; an extrusion pushes its
// outline along z; a sweep runs a tube along its path.
enum class Shape { Box, Sphere, Cylinder, Lathe, Extrude, Sweep };

enum class Normals {
    Shape,   // the shape's own: flat faces on a box or an outline, smooth around a round shape
    Flat,    // every triangle shows its own face: the faceted low-poly look
    Smooth,  // averaged over the triangles that share a corner
};

struct Point2 {
    float x = 0, y = 0;
};

// One part of a mesh: a unit shape scaled to `size`, turned by `turn` and centred `center` from
// its joint. A part with a limb name turns at its joint as the pose of the figure says.
struct MeshPart {
    Shape shape = Shape::Box;
    std::string limb;
    engine::Vec3 joint;
    engine::Vec3 center;
    engine::Vec3 size = engine::Vec3::one();
    engine::Vec3 turn;  // degrees about x, y and z
    engine::Color color = engine::Color::white();
    // The material.
    float roughness = 0.8f;
    std::string texture;
    bool unlit = false;
    // The shape's own values.
    std::vector<Point2> profile;     // lathe: (radius, height) bottom up; extrude: the outline;
                                     // both as shares of the size (0 to 1)
    std::vector<engine::Vec3> path;  // sweep: the tube's middle line, in the unit space
    float radius = 0.05f;            // sweep: the tube's radius at its start...
    float taper = 1;                 // ...and the share of it left at the end
    int segments = 0;                // around a round shape; 0: the shape's usual number
    float noise = 0;                 // bumps along the surface, as a share of the size
    int seed = 0;                    // which bumps
    Normals normals = Normals::Shape;
};

// A joint of a skinned figure's skeleton, where it stands in the figure's space. A joint that no
// part names as its limb takes from its parent's parts the corners past it (a knee, the lower
// leg's), shared over `blend` metres either side of it.
struct SkeletonJoint {
    std::string name;
    int parent = -1;  // an earlier joint; -1: the root
    engine::Vec3 at;
};

struct Skeleton {
    std::string name;
    std::vector<SkeletonJoint> joints;
    float blend = 0.08f;
};

struct Mesh {
    std::string key;  // the name, and "@texture" for a look a texture gives it
    std::vector<MeshPart> parts;
    Skeleton skeleton;  // no joints: the limbs turn as rigid nodes
    std::string pose;   // the clip a mesh always shows (a dead body); empty: the object's state
    // The coarser mesh (of the same texture's look) drawn for it from `farFrom` metres away;
    // empty: this one at every distance.
    std::string far;
    float farFrom = 0;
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
    float roll = 0;    // degrees about z
    // Seconds a pose played once takes: reached from standing and held (a fall), or, as a
    // `pulse`, reached and left again (a flinch). 0: the pose loops.
    float once = 0;
    bool pulse = false;
    std::unordered_map<std::string, LimbMotion> limbs;
};

// Which clip a state-machine animator shows: the first rule whose parameter holds.
struct PoseRule {
    std::string clip;
    std::string boolParameter;
    std::string floatParameter;
    float above = 0;
};

// The descriptions of the meshes and the poses of data/Meshes: parts with colours, and poses by
// clip name. The models drawn are made from the descriptions (client/model/).
class MeshLibrary {
public:
    // The mesh drawn for a name no entry has: a magenta box, unless the data says otherwise.
    static constexpr const char* kUnknown = "unknown";
    // A magenta box standing on the origin: the look of what cannot be drawn as it should.
    static Mesh markerBox();

    // Reads Meshes.xml and Poses.xml of `folder`. A file that is missing or malformed is left
    // out, its fault ("<path>, line N: reason") kept in damaged(): without the meshes every
    // figure is the stand-in box, without the poses it stands still.
    static MeshLibrary load(const std::filesystem::path& folder);
    // The faults of the files load left out; empty when both were read.
    const std::vector<std::string>& damaged() const { return damaged_; }

    // The look of mesh `name` under a material's texture when Meshes.xml gives one (a mesh entry
    // with that name and texture), else the mesh itself; nullptr if neither exists.
    const Mesh* mesh(std::string_view name, std::string_view texture = {}) const;
    // The pose of a clip name or of one of its aliases (case does not matter); nullptr if none.
    const Pose* pose(std::string_view clip) const;
    const std::vector<PoseRule>& rules() const { return rules_; }
    // Every pose by its clip name (lower case; "clip@skeleton" for one that stands in for it in
    // that skeleton's figures), and the clip name an alias stands for.
    const std::unordered_map<std::string, Pose>& poses() const { return poses_; }
    std::string clipName(std::string_view clip) const;
    // Every mesh by its key.
    const std::unordered_map<std::string, Mesh>& meshes() const { return meshes_; }

private:
    void readMeshes(const XmlFile& source);
    void readPoses(const XmlFile& source);

    std::unordered_map<std::string, Mesh> meshes_;
    std::unordered_map<std::string, Pose> poses_;
    std::unordered_map<std::string, std::string> aliases_;
    std::vector<PoseRule> rules_;
    std::vector<std::string> damaged_;
};

}  // namespace client
