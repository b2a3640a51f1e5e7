#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
struct SceneLoad;
}  // namespace engine

namespace game {

// The loader scene's component: loads the main menu "Main" in the background and shows how far
// it got.
class StartGame : public engine::Component {
public:
    engine::Ref<engine::Image> Bar;
    std::shared_ptr<const engine::SceneLoad> op;

    void start() override;
    void update() override;
};

}  // namespace game
