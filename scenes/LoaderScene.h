#pragma once

namespace engine {
class Runtime;
}

namespace scenes {

// The builder of the loader scene, build index 1: game::StartGame loading "Main" behind a bar.
void buildLoaderScene(engine::Runtime& runtime);

}  // namespace scenes
