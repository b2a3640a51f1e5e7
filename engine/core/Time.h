#pragma once

#include <cstdint>

namespace engine {

// Frame timing as the components read it. The runtime is the only writer.
struct Time {
    float deltaTime = 0;          // scaled seconds of this frame
    float unscaledDeltaTime = 0;  // real seconds of this frame
    float smoothDeltaTime = 0;    // scaled, smoothed over recent frames
    float timeScale = 1;          // 0 freezes scaled time (pause)
    double time = 0;              // scaled seconds since the runtime started
    double unscaledTime = 0;      // real seconds since the runtime started
    double sceneLoadTime = 0;     // value of `time` when the current scene loaded
    std::int64_t frameCount = 0;  // frames stepped so far

    double timeSinceLevelLoad() const { return time - sceneLoadTime; }
};

}  // namespace engine
