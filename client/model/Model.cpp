/*
 * Turns keyframed clips into the matrices that pose a model. Model::clip looks up a clip,
 * nodeMatrices blends the played clips into one placement per node, and skinMatrices then turns
 * those placements into joint matrices, so it has to run after nodeMatrices. The helpers find a
 * clip's own time, the keys around it and a rotation's weighted share. Nothing is kept between
 * calls: results go into the caller's vector, which is emptied first.
 */
#include "client/model/Model.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace client {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // The casts matter because std::tolower is undefined for a negative char.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

float dot4(engine::Quat a, engine::Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// `q` scaled by `weight`, turned to the same side as `near` so that the sum blends along the
// shorter arc.
engine::Quat weighted(engine::Quat q, engine::Quat near, float weight) {
    if (dot4(q, near) < 0) weight = -weight;
    return {q.x * weight, q.y * weight, q.z * weight, q.w * weight};
}

engine::Quat operator+(engine::Quat a, engine::Quat b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// Where `time` falls among the keys: the key before it and the share of the way to the next.
std::pair<std::size_t, float> between(const std::vector<float>& times, float time, bool step) {
    // `times` must not be empty. These two exits also ensure that a key follows `index` below.
    // With keys 0, 1, 3 and time 2, upper_bound finds the 3, so the result is key 1 with share
    // 0.5.
    if (time <= times.front()) return {0, 0.0f};
    if (time >= times.back()) return {times.size() - 1, 0.0f};
    const auto after = std::upper_bound(times.begin(), times.end(), time);
    const auto index = static_cast<std::size_t>(after - times.begin()) - 1;
    const float span = times[index + 1] - times[index];
    if (step || span <= 0) return {index, 0.0f};
    return {index, (time - times[index]) / span};
}

// The clip's own time of a clip shown `time` seconds: round again for a looping one, held at
// its end otherwise.
float clipTime(const ModelClip& clip, float time) {
    if (clip.length <= 0) return 0;
    if (!clip.loop) return std::clamp(time, 0.0f, clip.length);
    // fmod keeps the sign of `time`: -0.5 in a clip of length 2 gives -0.5, which becomes 1.5.
    const float wrapped = std::fmod(time, clip.length);
    return wrapped < 0 ? wrapped + clip.length : wrapped;
}

}  // namespace

// The first match wins, and the pointer is into `clips`, so it holds only while that vector is
// unchanged.
const ModelClip* Model::clip(std::string_view name) const {
    for (const ModelClip& c : clips) {
        if (sameName(c.name, name)) return &c;
    }
    return nullptr;
}

void Model::nodeMatrices(std::span<const PlayedClip> played, std::vector<Mat4>& out,
                         const std::function<bool(std::size_t, Mat4&)>& fixed) const {
    const std::size_t count = nodes.size();
    std::vector<engine::Vec3> translations(count);
    std::vector<engine::Quat> rotations(count);
    std::vector<float> moved(count * 2, 0.0f);  // the weight given so far: translation, rotation
    // The rotations are sums, so they start from all zeros, not from the identity.
    for (std::size_t i = 0; i < count; ++i) rotations[i] = {0, 0, 0, 0};
    for (const PlayedClip& p : played) {
        if (!p.clip || p.weight <= 0) continue;
        const float time = clipTime(*p.clip, p.time);
        for (const ClipChannel& channel : p.clip->channels) {
            // A negative node number becomes a huge one here, so the check below skips it too.
            const auto node = static_cast<std::size_t>(channel.node);
            if (node >= count || channel.times.empty()) continue;
            const auto [key, share] = between(channel.times, time, channel.step);
            const std::size_t next = std::min(key + 1, channel.times.size() - 1);
            if (!channel.translations.empty()) {
                const engine::Vec3 a = channel.translations[key], b = channel.translations[next];
                translations[node] += (a + (b - a) * share) * p.weight;
                moved[node * 2] += p.weight;
            }
            if (!channel.rotations.empty()) {
                const engine::Quat q =
                    engine::Quat::slerp(channel.rotations[key], channel.rotations[next], share);
                // q and -q are the same turn; measuring each against the node's own rotation stops
                // them cancelling in the sum.
                rotations[node] = rotations[node] + weighted(q, nodes[node].rotation, p.weight);
                moved[node * 2 + 1] += p.weight;
            }
        }
    }
    out.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const ModelNode& node = nodes[i];
        // What the clips leave of a node's weight keeps its own placement.
        const float keepT = std::max(0.0f, 1 - moved[i * 2]);
        const float keepR = std::max(0.0f, 1 - moved[i * 2 + 1]);
        // Weights adding up to 0.25 keep 0.75 of the node's own translation; weights adding up to
        // 1.5 keep none, and the sum is divided by 1.5.
        const engine::Vec3 t =
            (translations[i] + node.translation * keepT) / std::max(1.0f, moved[i * 2]);
        // Normalizing does for rotations what the division does for translations.
        const engine::Quat r =
            (rotations[i] + weighted(node.rotation, node.rotation, keepR)).normalized();
        Mat4 placed;
        if (fixed && fixed(i, placed)) {
            out.push_back(placed);
            continue;
        }
        const Mat4 local = Mat4::trs(t, r, node.scale);
        // The parent's matrix is read from `out`, so a parent has to come before its children in
        // `nodes`.
        out.push_back(node.parent >= 0 ? out[static_cast<std::size_t>(node.parent)] * local
                                       : local);
    }
}

void Model::skinMatrices(const std::vector<Mat4>& placements, std::vector<Mat4>& out) const {
    out.clear();
    for (std::size_t j = 0; j < skin.joints.size(); ++j) {
        const auto node = static_cast<std::size_t>(skin.joints[j]);
        // The inverse bind takes a corner into the joint's space, then the placement carries it to
        // the pose. `out` follows the order of skin.joints and must not be the same vector as
        // `placements`.
        out.push_back(placements[node] * skin.inverseBind[j]);
    }
}

}  // namespace client
