#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
struct SceneLoad;
}  // namespace engine

namespace game {

// The loading overlay of mission starts: loads a scene in the background, shows its progress
// and removes itself once the scene is in.
class Loading : public engine::Component {
public:
    engine::Ref<engine::Image> bar;
    std::shared_ptr<const engine::SceneLoad> a;
    bool isAdd = false;  // set once the load is past half way

    // Called by the mission starts of the gameplay controller, mission selection and series.
    void levelName(const std::string& level);
    void update() override;
    const engine::Methods& methods() const override;
};

}  // namespace game
