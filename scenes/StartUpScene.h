#pragma once

namespace engine {
class Runtime;
}

namespace scenes {

// The builder of the start-up scene, build index 0: a tip, the update status line and bar, a
// retry button and the loading bar of the next scene, driven by game::StartUp with the
// documents of runtime.state<game::UpdateSettings>().
void buildStartUpScene(engine::Runtime& runtime);

}  // namespace scenes
