#pragma once

namespace engine {
class Runtime;
}
namespace kit {
struct PlayerRig;
}

namespace scenes {

// Fits the stock guns of `rig` with the profile's equipped guns of the gun catalogue: the
// equipped rifle in slot 1, the equipped sniper rifle in slot 2 (a category's first gun while
// none is equipped). The catalogue is read without a scene object, so the mission's world is the
// same whether or not the menu came first. Without a readable catalogue the stock guns stay.
void fitEquippedGuns(engine::Runtime& runtime, const kit::PlayerRig& rig);

}  // namespace scenes
