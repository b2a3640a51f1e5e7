#include "client/model/Model.h"

#include <cmath>

#include "client/MeshLibrary.h"

namespace client {

void Model::nodeMatrices(const Pose* pose, float time, std::vector<Mat4>& out) const {
    out.clear();
    Mat4 body;
    if (pose && (pose->lift != 0 || pose->tilt != 0)) {
        body = Mat4::trs({0, pose->lift, 0}, engine::Quat::euler(pose->tilt, 0, 0),
                         engine::Vec3::one());
    }
    for (const ModelNode& node : nodes) {
        float angle = 0;
        if (pose && !node.name.empty()) {
            if (const auto limb = pose->limbs.find(node.name); limb != pose->limbs.end()) {
                const float cycle = time / pose->period + limb->second.phase;
                angle = limb->second.angle + limb->second.swing * std::sin(cycle * 2 * 3.14159265f);
            }
        }
        const Mat4 local = Mat4::trs(node.translation,
                                     engine::Quat::euler(angle, 0, 0) * node.rotation, node.scale);
        out.push_back((node.parent >= 0 ? out[static_cast<std::size_t>(node.parent)] : body) *
                      local);
    }
}

}  // namespace client
