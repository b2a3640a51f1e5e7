/*
 * Sorts what the camera is to show into lists ready for drawing: instances of models by batch, and
 * quads for lines and particles by way of blending. collect() empties the previous frame's lists
 * and walks the active objects; addMesh() settles the mesh, model, clip and placement, and
 * addPosed() turns them into instances. A batch index ties the lists to the model library, a
 * model's primitives taking consecutive indices in node order. Joint matrices are appended once
 * per figure in the same order as its instances, and that shared order must be kept.
 */
#include "client/WorldBatches.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace client {

namespace {

engine::Color tinted(engine::Color a, const engine::Renderer& renderer) {
    // Multiplies channel by channel, alpha included; a renderer without a material leaves the
    // colour as it is.
    const engine::MaterialPtr material = renderer.material();
    if (!material) return a;
    return {a.r * material->color.r, a.g * material->color.g, a.b * material->color.b,
            a.a * material->color.a};
}

bool drawn(const engine::Renderer& renderer) {
    // A renderer set to cast shadows only is left out here, since it must not be seen itself.
    return renderer.enabled() &&
           renderer.shadowCastingMode != engine::ShadowCastingMode::ShadowsOnly;
}

bool additiveMaterial(const engine::Renderer& renderer) {
    const engine::MaterialPtr material = renderer.material();
    // Decided by a case-sensitive search in the shader's name. Without a material the answer is
    // false, and the line is blended.
    return material && material->shader.find("Additive") != std::string::npos;
}

// The object that carries the limb of that name, if one does.
const engine::Object* boneOf(const std::vector<engine::LimbBone>& bones, const std::string& limb) {
    // Keeps a node without a name from matching a bone without one.
    if (limb.empty()) return nullptr;
    for (const engine::LimbBone& bone : bones) {
        if (bone.limb == limb && bone.body) return bone.body.get();
    }
    return nullptr;
}

// A limb's node at its bone, in the figure's space (`world` the figure's placement): the bone's
// origin is the limb's joint.
Mat4 boneMatrix(const engine::Transform& bone, const ModelNode& node,
                const engine::Transform& world) {
    // Undoes the figure's placement in reverse order: position, then rotation, then scale, because
    // addPosed() applies the whole of it again. A figure at x = 10 with scale 2 and a bone at x =
    // 12 give 1 in the figure's space, which the placement takes back to 12. No component of the
    // scale may be zero.
    const engine::Vec3 s = world.lossyScale();
    const engine::Quat back = world.rotation().inverse();
    const Mat4 inverse = Mat4::trs({}, engine::Quat::identity(), {1 / s.x, 1 / s.y, 1 / s.z}) *
                         Mat4::trs(back * -world.position(), back, engine::Vec3::one());
    // The node adds its rotation and scale but not its translation, which would push the limb off
    // its joint.
    return inverse * Mat4::trs(bone.position(), bone.rotation(), bone.lossyScale()) *
           Mat4::trs({}, node.rotation, node.scale);
}

// Whether `placement` hangs under `holder`: the gun the camera carries.
bool carries(const engine::Transform& holder, const engine::Transform& placement) {
    // Starts at the parent, so the holder does not count as carried by itself.
    for (const engine::Transform* up = placement.parent(); up; up = up->parent()) {
        if (up == &holder) return true;
    }
    return false;
}

}  // namespace

void addQuad(std::vector<BillboardVertex>& out, const engine::Vec3 (&corners)[4], engine::Color a,
             engine::Color b, float round) {
    // Corners go round the quad. Colour a belongs to corners 0 and 3 and b to 1 and 2, so a
    // gradient runs from the first edge to the opposite one. The -1 to 1 pairs tell each vertex
    // its place within the quad.
    const BillboardVertex v0{corners[0], a, -1, -1, round};
    const BillboardVertex v1{corners[1], b, 1, -1, round};
    const BillboardVertex v2{corners[2], b, 1, 1, round};
    const BillboardVertex v3{corners[3], a, -1, 1, round};
    out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
}

// One list per batch, counted once here, so the model library must have its batches before this
// object is made.
WorldBatches::WorldBatches(const MeshLibrary& meshes, const ModelLibrary& models)
    : meshes_(meshes), models_(models), instances_(models.batches().size()) {}

void WorldBatches::collect(engine::Runtime& runtime, const engine::Camera& camera,
                           const Mat4* held) {
    // The pointer is kept, not the matrix, and addMesh() reads it during the walk. Null leaves
    // carried objects where their transforms put them.
    held_ = held;
    holder_ = &camera.transform();
    // Clears just the lists used last time, which also keeps their storage. It has to run before
    // filled_ is emptied, or old instances would stay and be drawn again.
    for (const std::size_t batch : filled_) instances_[batch].clear();
    filled_.clear();
    // The models stay as keys, so their vectors keep the memory they have grown to.
    for (auto& entry : joints_) entry.second.clear();
    additive_.clear();
    blended_.clear();
    const engine::Transform& view = camera.transform();
    const engine::Vec3 eye = view.position();
    eye_ = eye;
    const engine::Vec3 right = view.right();
    const engine::Vec3 up = view.up();
    const float time = runtime.time().time;
    for (const auto& holder : runtime.objects()) {
        const engine::Object& object = *holder;
        if (!object.activeInHierarchy() || object.destroyed()) continue;
        for (const auto& component : object.components()) {
            const engine::Component* c = component.get();
            if (const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(c)) {
                if (drawn(*mesh)) addMesh(*mesh, mesh->mesh, time);
            } else if (const auto* skinned = dynamic_cast<const engine::SkinnedMeshRenderer*>(c)) {
                if (drawn(*skinned)) addMesh(*skinned, skinned->mesh, time, skinned->bones);
            } else if (const auto* line = dynamic_cast<const engine::LineRenderer*>(c)) {
                // Passed on untested: addLine() makes the visibility check itself.
                addLine(*line, eye);
            } else if (const auto* particles = dynamic_cast<const engine::ParticleSystem*>(c)) {
                if (particles->enabled()) addParticles(*particles, right, up);
            }
        }
    }
    // Comes after the walk, when the figures drawn this frame have been through played().
    figures_.sweep();
}

void WorldBatches::addMesh(const engine::Renderer& renderer, const std::string& meshName,
                           float time, const std::vector<engine::LimbBone>& bones) {
    const engine::MaterialPtr material = renderer.material();
    // A view into the material's own string, so `material` must stay in scope as long as it is
    // used.
    const std::string_view texture =
        material ? std::string_view(material->mainTexture) : std::string_view();
    const Mesh* mesh = meshes_.mesh(meshName, texture);
    // An unknown name is noted and its object drawn with the library's shape for such cases. That
    // shape has to exist, as the result is dereferenced below.
    if (!mesh) {
        unknown_.insert(meshName);
        mesh = meshes_.mesh(MeshLibrary::kUnknown);
    }
    const engine::Transform& placement = renderer.transform();
    const engine::Vec3 position = placement.position();
    const Mesh& shown = seenFrom(*mesh, (position - eye_).length(), texture);
    // Filled in by the lookup with the index of the model's first batch, from which addPosed()
    // counts on.
    std::size_t batch = 0;
    const Model* model = models_.model(shown, &batch);
    if (!model) return;
    Mat4 world = Mat4::trs(position, placement.rotation(), placement.lossyScale());
    // Multiplied from the left, so it acts on the finished world placement and moves all that the
    // camera carries as one piece.
    if (held_ && carries(*holder_, placement)) world = *held_ * world;
    const engine::Object& object = renderer.object();
    const auto* animator = object.getComponent<engine::Animator>();
    // Asks about the mesh really shown, so a distant version with a pose of its own gets that
    // pose. A model without clips skips the search.
    const ModelClip* wanted =
        model->clips.empty() ? nullptr : model->clip(meshes_.clipName(clipOf(object, shown)));
    // Playback is looked up by the object's serial, so two figures of one model can be at
    // different moments of a clip. Without an animator the count of hits is 0.
    addPosed(*model, batch, world, tinted(engine::Color::white(), renderer),
             figures_.played(object.serial(), wanted, time,
                             animator ? animator->triggerCount("Hit") : 0, model->clip("hit")),
             bones, &placement);
}

const Mesh& WorldBatches::seenFrom(const Mesh& mesh, float distance,
                                   std::string_view texture) const {
    // The limit itself counts as far: with farFrom at 40, a mesh at 39.9 is still the near one and
    // at 40 the far one. If the far mesh cannot be found, the near one goes on being shown.
    if (mesh.far.empty() || distance < mesh.farFrom) return mesh;
    const Mesh* far = meshes_.mesh(mesh.far, texture);
    return far ? *far : mesh;
}

void WorldBatches::add(const Model& model, std::size_t firstBatch, const Mat4& world,
                       engine::Color tint) {
    // With no clips played. Call it after collect(), which would otherwise wipe the instance out
    // again.
    addPosed(model, firstBatch, world, tint, {});
}

void WorldBatches::addPosed(const Model& model, std::size_t firstBatch, const Mat4& world,
                            engine::Color tint, std::span<const PlayedClip> played,
                            const std::vector<engine::LimbBone>& bones,
                            const engine::Transform* placement) {
    // A limb with a bone of its own lies where the bone does, and what hangs from it follows.
    model.nodeMatrices(played, nodes_, [&](std::size_t node, Mat4& at) {
        const engine::Object* bone = boneOf(bones, model.nodes[node].name);
        // False leaves the node to the pose. Both are needed, since a bone's place in the world
        // means nothing here without the figure's.
        if (!bone || !placement) return false;
        at = boneMatrix(bone->transform(), model.nodes[node], *placement);
        return true;
    });
    if (!model.skin.joints.empty()) {
        // Reads nodes_, so the node matrices must be ready first. Each call appends one block of
        // joints, and the nth block belongs to the model's nth instance.
        model.skinMatrices(nodes_, skin_);
        std::vector<Mat4>& list = joints_[&model];
        list.insert(list.end(), skin_.begin(), skin_.end());
    }
    // Moves on per primitive, not per node. From batch 10, nodes with 2, 0 and 3 primitives take
    // 10 and 11, none, and 12 to 14.
    std::size_t batch = firstBatch;
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const std::vector<ModelPrimitive>& primitives = model.nodes[i].primitives;
        if (primitives.empty()) continue;
        // A skinned mesh is placed by its joints alone, whatever its node says (as glTF has it).
        const bool skinned = !primitives.front().skin.empty();
        const Instance instance{skinned ? world.m : (world * nodes_[i]).m, tint};
        for (std::size_t k = 0; k < primitives.size(); ++k, ++batch) {
            std::vector<Instance>& list = instances_[batch];
            // Tested before the push, so a batch is noted once however many instances follow.
            if (list.empty()) filled_.push_back(batch);
            list.push_back(instance);
        }
    }
}

// A mesh of its own pose shows it; otherwise the legacy clip with the most weight, or the first
// rule of the data that the object's animator parameters meet.
std::string_view WorldBatches::clipOf(const engine::Object& object, const Mesh& mesh) const {
    if (!mesh.pose.empty()) return mesh.pose;
    if (const auto* animation = object.getComponent<engine::Animation>()) {
        const engine::AnimationState* strongest = nullptr;
        for (const auto& state : animation->states()) {
            // Strictly greater, so of two states with equal weight the earlier one stays.
            if (state->playing() && (!strongest || state->weight() > strongest->weight())) {
                strongest = state.get();
            }
        }
        if (strongest) return strongest->name();
    }
    const auto* animator = object.getComponent<engine::Animator>();
    // The first match wins, so order matters: a rule that names no parameter fits any object, even
    // one without an animator, and hides the rules after it.
    for (const PoseRule& rule : meshes_.rules()) {
        if (!rule.boolParameter.empty() && !(animator && animator->getBool(rule.boolParameter))) {
            continue;
        }
        if (!rule.floatParameter.empty() &&
            !(animator && animator->getFloat(rule.floatParameter) > rule.above)) {
            continue;
        }
        return rule.clip;
    }
    return {};
}

void WorldBatches::addLine(const engine::LineRenderer& line, engine::Vec3 eye) {
    // A single point has no segment, and for an empty list the size() - 1 below would wrap round.
    if (!drawn(line) || line.positionCount() < 2) return;
    auto& out = additiveMaterial(line) ? additive_ : blended_;
    const engine::Transform& placement = line.transform();
    const auto& points = line.positions();
    const float segments = static_cast<float>(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const engine::Vec3 a = line.useWorldSpace ? points[i] : placement.transformPoint(points[i]);
        const engine::Vec3 b =
            line.useWorldSpace ? points[i + 1] : placement.transformPoint(points[i + 1]);
        // Shares are counted by points, not by length. With three points and widths from 0.4 to 0,
        // the line is 0.4, 0.2 and 0 wide at them, however far apart they lie.
        const float t0 = static_cast<float>(i) / segments;
        const float t1 = static_cast<float>(i + 1) / segments;
        const float w0 = line.startWidth + (line.endWidth - line.startWidth) * t0;
        const float w1 = line.startWidth + (line.endWidth - line.startWidth) * t1;
        // At right angles to both the segment and the line of sight, so the flat strip turns its
        // face to the eye. Each segment works out its own.
        const engine::Vec3 side = cross(b - a, eye - a).normalized();
        auto mix = [&](float t) {
            const engine::Color s = line.startColor, e = line.endColor;
            return engine::Color{s.r + (e.r - s.r) * t, s.g + (e.g - s.g) * t,
                                 s.b + (e.b - s.b) * t, s.a + (e.a - s.a) * t};
        };
        // The segment's start gives corners 0 and 3 and its end 1 and 2, the pairing addQuad()
        // expects for the two colours.
        addQuad(
            out,
            {a - side * (w0 / 2), b - side * (w1 / 2), b + side * (w1 / 2), a + side * (w0 / 2)},
            tinted(mix(t0), line), tinted(mix(t1), line), 0);
    }
}

void WorldBatches::addParticles(const engine::ParticleSystem& system, engine::Vec3 right,
                                engine::Vec3 up) {
    if (!system.isPlaying() || system.burstCount <= 0) return;
    auto& out = system.additive ? additive_ : blended_;
    const float t = system.time();
    // Runs from 0 to 1 and stops there; a system without a duration stays at 0, neither fading nor
    // growing.
    const float life = system.duration > 0 ? std::min(1.0f, t / system.duration) : 0.0f;
    engine::Color color = system.startColor;
    color.a *= 1 - life;
    // Half the quad's side, so the side grows from startSize to twice that. A startSize of 0.2 at
    // half its life gives 0.15 here, a quad 0.3 wide at half the alpha.
    const float half = system.startSize * (0.5f + life * 0.5f);
    for (int i = 0; i < system.burstCount; ++i) {
        // The place follows from the index and the time alone, so nothing about single particles
        // is stored between frames.
        const engine::Vec3 at = system.particlePosition(i, t);
        const engine::Vec3 r = right * half, u = up * half;
        addQuad(out, {at - r - u, at + r - u, at + r + u, at - r + u}, color, color, 1);
    }
}

}  // namespace client
