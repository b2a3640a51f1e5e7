#include "client/model/ModelBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "client/model/Shapes.h"

namespace client {

namespace {

std::uint8_t byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

struct VertexHash {
    std::size_t operator()(const ModelVertex& v) const {
        unsigned char bytes[sizeof(ModelVertex)];
        std::memcpy(bytes, &v, sizeof bytes);
        std::size_t h = 14695981039346656037ull;
        for (const unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
        return h;
    }
};

// How the corners of a skinned figure's parts follow its skeleton: a part goes with the joint of
// its limb, except where a joint that owns no parts (a knee) takes the corners past it, shared
// between the two over the skeleton's blend.
class Binding {
public:
    Binding(const Mesh& mesh) : skeleton_(mesh.skeleton) {
        for (const SkeletonJoint& joint : skeleton_.joints) {
            owned_.push_back(std::any_of(mesh.parts.begin(), mesh.parts.end(),
                                         [&](const MeshPart& p) { return p.limb == joint.name; }));
        }
    }

    VertexSkin of(const std::string& limb, const std::array<float, 3>& position) const {
        const engine::Vec3 p{position[0], position[1], position[2]};
        const auto& joints = skeleton_.joints;
        const auto named = std::find_if(joints.begin(), joints.end(),
                                        [&](const SkeletonJoint& j) { return j.name == limb; });
        int current = named == joints.end() ? 0 : static_cast<int>(named - joints.begin());
        for (;;) {
            int best = -1;
            float past = 0;
            for (std::size_t j = 0; j < joints.size(); ++j) {
                if (joints[j].parent != current || owned_[j]) continue;
                const engine::Vec3 along =
                    (joints[j].at - joints[static_cast<std::size_t>(current)].at).normalized();
                const float s = dot(p - joints[j].at, along);
                if (best < 0 || s > past) best = static_cast<int>(j), past = s;
            }
            const float blend = skeleton_.blend;
            const float share = std::clamp(0.5f + past / (2 * blend), 0.0f, 1.0f);
            if (best < 0 || share <= 0) return {{byte(current), 0, 0, 0}, {255, 0, 0, 0}};
            if (share >= 1) {
                current = best;
                continue;
            }
            const auto theirs = static_cast<std::uint8_t>(std::lround(share * 255));
            return {{byte(current), byte(best), 0, 0},
                    {static_cast<std::uint8_t>(255 - theirs), theirs, 0, 0}};
        }
    }

private:
    static std::uint8_t byte(int joint) { return static_cast<std::uint8_t>(joint); }

    const Skeleton& skeleton_;
    std::vector<bool> owned_;
};

// Corners shared by triangles become one vertex each, in the order first met; a skinned one
// gets its share of the joints (`binding`, for the part's `limb`).
void addTriangles(ModelPrimitive& primitive, const std::vector<ModelVertex>& corners,
                  std::unordered_map<ModelVertex, std::uint32_t, VertexHash>& seen,
                  const Binding* binding, const std::string& limb) {
    for (const ModelVertex& corner : corners) {
        const auto [found, added] =
            seen.try_emplace(corner, static_cast<std::uint32_t>(primitive.vertices.size()));
        if (added) {
            primitive.vertices.push_back(corner);
            if (binding) primitive.skin.push_back(binding->of(limb, corner.position));
        }
        primitive.indices.push_back(found->second);
    }
}

// The part's unit shape placed in its node's space: sized, turned, then moved to its centre
// from the node's origin.
std::vector<ModelVertex> placed(const MeshPart& part, engine::Vec3 offset) {
    const engine::Quat turn = engine::Quat::euler(part.turn);
    const engine::Vec3 size = part.size;
    // Normals scale by the inverse of the size, so they stay square to a stretched surface.
    const engine::Vec3 inverse{size.x != 0 ? 1 / size.x : 0, size.y != 0 ? 1 / size.y : 0,
                               size.z != 0 ? 1 / size.z : 0};
    const std::array<std::uint8_t, 4> color{byte(part.color.r), byte(part.color.g),
                                            byte(part.color.b), byte(part.color.a)};
    const std::vector<ShapeVertex> triangles = shapeTriangles(part);
    std::vector<ModelVertex> out;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        engine::Vec3 corners[3];
        for (std::size_t k = 0; k < 3; ++k) {
            corners[k] = offset + part.center + turn * scale(triangles[i + k].position, size);
        }
        // A part flattened to no size on an axis keeps no triangles that would show nothing.
        if (cross(corners[1] - corners[0], corners[2] - corners[0]).sqrLength() < 1e-16f) continue;
        for (std::size_t k = 0; k < 3; ++k) {
            const ShapeVertex& v = triangles[i + k];
            const engine::Vec3 p = corners[k];
            const engine::Vec3 n = (turn * scale(v.normal, inverse)).normalized();
            out.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {v.u, v.v}, color});
        }
    }
    // A mirroring size turns the faces inside out: their corners run the other way then.
    if (size.x * size.y * size.z < 0) {
        for (std::size_t i = 0; i + 2 < out.size(); i += 3) std::swap(out[i + 1], out[i + 2]);
    }
    return out;
}

std::size_t materialOf(Model& model, const MeshPart& part) {
    const ModelMaterial wanted{engine::Color::white(), part.roughness, part.texture, part.unlit};
    const auto found = std::find(model.materials.begin(), model.materials.end(), wanted);
    if (found != model.materials.end()) {
        return static_cast<std::size_t>(found - model.materials.begin());
    }
    model.materials.push_back(wanted);
    return model.materials.size() - 1;
}

constexpr float kPi = 3.14159265f;
constexpr const char* kSkinNode = "skin";

// How far into its pose a clip played once is at share `u` of its time: eased in and out to the
// pose and held, or there and back for a pulse.
float reached(const Pose& pose, float u) {
    return pose.pulse ? std::sin(u * kPi) : u * u * (3 - 2 * u);
}

// The pose's keyframes for the model's nodes; no channels when it moves none of them.
ModelClip bakedClip(const Model& model, const std::string& name, const Pose& pose) {
    ModelClip clip;
    clip.name = name;
    clip.loop = pose.once <= 0;
    const bool swings = std::any_of(pose.limbs.begin(), pose.limbs.end(),
                                    [](const auto& limb) { return limb.second.swing != 0; });
    // A looping swing is sampled eight times a cycle; a held pose needs one key; a pose played
    // once, six steps of its way.
    const int steps = !clip.loop ? 6 : swings ? 8 : 0;
    const float span = !clip.loop ? pose.once : swings ? pose.period : 0;
    std::vector<float> times;
    for (int k = 0; k <= steps; ++k) {
        times.push_back(steps > 0 ? span * static_cast<float>(k) / static_cast<float>(steps) : 0);
    }
    clip.length = times.back();
    const auto amount = [&](int k) {
        return clip.loop ? 1.0f : reached(pose, static_cast<float>(k) / static_cast<float>(steps));
    };
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode& node = model.nodes[i];
        ClipChannel channel;
        channel.node = static_cast<int>(i);
        channel.times = times;
        if (node.name == "root") {
            if (pose.lift == 0 && pose.tilt == 0 && pose.roll == 0) continue;
            for (int k = 0; k <= steps; ++k) {
                const float a = amount(k);
                channel.translations.push_back(node.translation +
                                               engine::Vec3{0, pose.lift * a, 0});
                channel.rotations.push_back(engine::Quat::euler(pose.tilt * a, 0, pose.roll * a));
            }
        } else if (const auto limb = pose.limbs.find(node.name); limb != pose.limbs.end()) {
            const LimbMotion& m = limb->second;
            for (int k = 0; k <= steps; ++k) {
                const float cycle = static_cast<float>(k) / static_cast<float>(std::max(steps, 1));
                const float angle = clip.loop
                                        ? m.angle + m.swing * std::sin((cycle + m.phase) * 2 * kPi)
                                        : m.angle * amount(k);
                channel.rotations.push_back(engine::Quat::euler(angle, 0, 0) * node.rotation);
            }
        } else {
            continue;
        }
        clip.channels.push_back(std::move(channel));
    }
    return clip;
}

// The skeleton's joints as nodes after the mesh's, each placed from its parent, and the skin
// that binds the corners to them where they stand.
void addSkeleton(Model& model, const Skeleton& skeleton) {
    const auto first = static_cast<int>(model.nodes.size());
    for (const SkeletonJoint& joint : skeleton.joints) {
        ModelNode node;
        node.name = joint.name;
        node.parent = joint.parent >= 0 ? first + joint.parent : -1;
        node.translation =
            joint.parent >= 0
                ? joint.at - skeleton.joints[static_cast<std::size_t>(joint.parent)].at
                : joint.at;
        model.skin.joints.push_back(static_cast<int>(model.nodes.size()));
        model.skin.inverseBind.push_back(Mat4::trs(-joint.at, {}, engine::Vec3::one()));
        model.nodes.push_back(std::move(node));
    }
}

// A clip of each pose that moves the figure, in the order of their names; a pose for the
// figure's skeleton stands in for the one of its clip.
void addClips(Model& model, const std::unordered_map<std::string, Pose>& poses,
              const std::string& skeleton) {
    std::vector<std::string> names;
    for (const auto& entry : poses) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    const std::string own = "@" + skeleton;
    for (const std::string& key : names) {
        const std::size_t at = key.find('@');
        if (at != std::string::npos ? key.substr(at) != own : poses.count(key + own) > 0) continue;
        ModelClip clip = bakedClip(model, key.substr(0, at), poses.at(key));
        if (!clip.channels.empty()) model.clips.push_back(std::move(clip));
    }
}

// A figure of rigid limbs hangs them from one root, which a pose lifts and tilts (lying down).
void hangFromRoot(Model& model) {
    ModelNode root;
    root.name = "root";
    model.nodes.insert(model.nodes.begin(), std::move(root));
    for (std::size_t i = 1; i < model.nodes.size(); ++i) model.nodes[i].parent = 0;
}

}  // namespace

Model buildModel(const Mesh& mesh, const std::unordered_map<std::string, Pose>& poses) {
    Model model;
    // A skinned figure is one node of every part, in the figure's space.
    const bool skinned = !mesh.skeleton.joints.empty();
    const Binding binding(mesh);
    // Per node, per material: the primitive and the corners it has.
    std::vector<std::vector<std::unordered_map<ModelVertex, std::uint32_t, VertexHash>>> seen;
    for (const MeshPart& part : mesh.parts) {
        const std::string nodeName = skinned ? std::string(kSkinNode) : part.limb;
        auto node = std::find_if(model.nodes.begin(), model.nodes.end(),
                                 [&](const ModelNode& n) { return n.name == nodeName; });
        if (node == model.nodes.end()) {
            ModelNode added;
            added.name = nodeName;
            // A limb turns about its joint; parts without one stay where their joint puts them.
            if (!skinned && !part.limb.empty()) added.translation = part.joint;
            model.nodes.push_back(std::move(added));
            seen.emplace_back();
            node = model.nodes.end() - 1;
        }
        const auto nodeIndex = static_cast<std::size_t>(node - model.nodes.begin());
        const std::size_t material = materialOf(model, part);
        auto primitive =
            std::find_if(node->primitives.begin(), node->primitives.end(),
                         [&](const ModelPrimitive& p) { return p.material == material; });
        if (primitive == node->primitives.end()) {
            node->primitives.push_back({{}, {}, material, false, {}});
            seen[nodeIndex].emplace_back();
            primitive = node->primitives.end() - 1;
        }
        const auto primitiveIndex = static_cast<std::size_t>(primitive - node->primitives.begin());
        addTriangles(*primitive, placed(part, part.joint - node->translation),
                     seen[nodeIndex][primitiveIndex], skinned ? &binding : nullptr, part.limb);
    }
    const bool figure = std::any_of(mesh.parts.begin(), mesh.parts.end(),
                                    [](const MeshPart& p) { return !p.limb.empty(); });
    if (skinned) {
        addSkeleton(model, mesh.skeleton);
    } else if (figure) {
        hangFromRoot(model);
    }
    if (skinned || figure) addClips(model, poses, mesh.skeleton.name);
    return model;
}

}  // namespace client
